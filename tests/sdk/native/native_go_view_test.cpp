/*
 * Checks the two native ad view components, one built on meshes and one on UI text, by calling
 * their methods directly on small object trees made by hand. The tests cover showing under a
 * parent, texturing, the warning about an unsuitable canvas, and the text setters the two views
 * share. A setter returns the game object it registers for its part, or null when there is nothing
 * to register. Parts have to be assigned to the view before the setter that fills them is called.
 */
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "sdk/kit_fixture.h"
#include "sdk/native/ad_native_object.h"
#include "sdk/native/ad_native_object_go.h"
#include "sdk/native/destroy_listener.h"

#include <optional>

namespace sdk::testing {
namespace {

class NativeGoView : public KitFixture {
protected:
    // Each renderer gets a material of its own, named after its object. The texture setters write
    // into that material, so a shared one would let the icon's texture show up on the ad choices
    // mesh.
    engine::MeshRenderer& renderer(engine::GameObject& parent, const char* name) {
        auto& object = engine->createObject(name);
        object.setParent(&parent);
        auto& r = object.addComponent<engine::MeshRenderer>();
        r.setMaterials({std::make_shared<engine::Material>(name)});
        return r;
    }
};

// Show must reset the view's local position, put a DestroyListener on the parent rather than on
// the view, and leave the parent's hidden state alone.
TEST_F(NativeGoView, ShowsUnderAHiddenHolderAtItsOriginAndTexturesItsMeshes) {
    auto& holder = engine->createObject("Holder");
    auto& viewObject = engine->createObject("View");
    viewObject.setParent(&holder);
    // A position away from the origin, so that the reset done by Show can be seen.
    viewObject.transform().setLocalPosition({3, 4, 5});
    auto& view = viewObject.addComponent<AdNativeObject_GO>();
    view.adIcon = renderer(viewObject, "Icon");
    view.adChoice = renderer(viewObject, "Choice");
    holder.setActive(false);

    view.Show(7, 0, 0, 1, 1);
    EXPECT_EQ(view.AdID, 7);
    EXPECT_EQ(viewObject.transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(holder.getComponents<DestroyListener>().size(), 1u);
    // One frame passes before the check, so work that Show put off would also be caught if it
    // switched the holder on.
    frame();
    EXPECT_FALSE(holder.activeSelf()) << "a holder hidden at show time stays hidden";

    EXPECT_EQ(view.SetIconTexture(services::AdMobTexture{1, 1, {}, "icon"}), &view.adIcon->gameObject());
    EXPECT_EQ(view.adIcon->material()->mainTexture, "icon");
    // A missing logo still registers its object and leaves an empty texture name. This differs
    // from the text setters, which return null and hide the part.
    EXPECT_EQ(view.SetAdChoicesLogoTexture(std::nullopt), &view.adChoice->gameObject());
    EXPECT_EQ(view.adChoice->material()->mainTexture, "");
    EXPECT_EQ(view.SetHeadlineText("h"), nullptr) << "a template without a headline registers none";
}

} // namespace
} // namespace sdk::testing

namespace sdk::testing {
namespace {

class NativeUiCanvasCheck : public KitFixture {};

// CheckCanvas warns by overwriting the body text and colouring it red. Having no canvas at all
// counts as unsuitable, just like the overlay mode; the camera and world space modes leave the
// body untouched.
TEST_F(NativeUiCanvasCheck, MarksTheViewRedUnlessItSitsOnAClickableCanvas) {
    struct Case {
        std::optional<engine::Canvas::RenderMode> canvas;
        bool warned;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{engine::Canvas::RenderMode::ScreenSpaceOverlay, true},
                          Case{engine::Canvas::RenderMode::ScreenSpaceCamera, false},
                          Case{engine::Canvas::RenderMode::WorldSpace, false}}) {
        auto& root = engine->createObject("Root");
        // The canvas goes on the parent while the view sits on the child, so the check has to look
        // up the hierarchy.
        if (c.canvas) {
            root.addComponent<engine::Canvas>().renderMode = *c.canvas;
        }
        auto& viewObject = engine->createObject("View");
        viewObject.setParent(&root);
        auto& view = viewObject.addComponent<AdNativeObject_UI>();
        view.body = viewObject.addComponent<engine::Text>();
        view.body->text = "body";
        view.CheckCanvas();
        // Comparing with the expected flag tests both directions: a warned view must have changed,
        // and one that is not warned must still read "body" and not be red.
        EXPECT_EQ(view.body->text != "body", c.warned);
        EXPECT_EQ(view.body->color == (engine::Color{1, 0, 0, 1}), c.warned);
    }
}

} // namespace
} // namespace sdk::testing

namespace sdk::testing {
namespace {

// The suite runs once per view type. Inside a typed test the fixture is a dependent base, which is
// why its members need this-> and calls with explicit template arguments need the template
// keyword.
template <typename View>
class NativeTextParts : public KitFixture {};

using BothViews = ::testing::Types<AdNativeObject_UI, AdNativeObject_GO>;
TYPED_TEST_SUITE(NativeTextParts, BothViews);

// An empty text counts as present; an absent one hides its part and registers nothing.
TYPED_TEST(NativeTextParts, AnAbsentTextHidesItsPartAndAnEmptyOneIsShown) {
    using Setter = engine::GameObject* (AdNativeObject::*)(const std::optional<std::string>&);
    struct Case {
        const char* name;
        Setter set;
        engine::Weak<engine::Text> AdNativeViewBase::*part;
    };
    // Each row ties a setter to the slot it must fill. The slots are members of AdNativeViewBase,
    // so the same table serves both view types.
    const Case cases[] = {{"callToAction", &AdNativeObject::SetCallToActionText, &AdNativeViewBase::callToAction},
                          {"advertiser", &AdNativeObject::SetAdvertiserText, &AdNativeViewBase::advertiser},
                          {"body", &AdNativeObject::SetBodyText, &AdNativeViewBase::body},
                          {"price", &AdNativeObject::SetPrice, &AdNativeViewBase::price},
                          {"store", &AdNativeObject::SetStore, &AdNativeViewBase::store}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& viewObject = this->engine->createObject("View");
        auto& view = viewObject.template addComponent<TypeParam>();
        auto& partObject = this->engine->createObject(c.name);
        partObject.setParent(&viewObject);
        view.*c.part = partObject.template addComponent<engine::Text>();
        // The setters are pointers to members of AdNativeObject and are called through a reference
        // of that type, whichever view is under test.
        AdNativeObject& base = view;

        // The empty string goes first, so the part is known to be active when the absent text has
        // to hide it.
        EXPECT_EQ((base.*c.set)(std::string()), &partObject);
        EXPECT_EQ((view.*c.part)->text, "");
        EXPECT_TRUE(partObject.activeSelf());
        EXPECT_EQ((base.*c.set)(std::nullopt), nullptr);
        EXPECT_FALSE(partObject.activeSelf());
    }
}

} // namespace
} // namespace sdk::testing
