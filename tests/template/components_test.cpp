/*
 * Runs the small screen and UI components on real engine objects and compares what they write with
 * values worked out by hand. The fixture owns one engine and one device; a test changes the
 * device's screen size or a rectangle, steps the engine, and reads the camera or collider again.
 * Values read straight after a component is added show its start-up work, while those read after a
 * step show its per-frame work.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "template/components/adjust_size_box_collider_3d_with_rect_transform.h"
#include "template/components/pelmora_auto_size_box_2d_collider_with_rect_transform.h"
#include "template/components/responsive_camera.h"
#include "template/components/string_key_dictionaries.h"

#include <gtest/gtest.h>
#include <vector>

namespace apptemplate {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Compares each axis within 1e-4, since the sizes and centres come out of float arithmetic.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ComponentsTest : public ::testing::Test {
protected:
    // The size is half the visible height in world units: at size 5 the view runs from y = -5 to y
    // = 5.
    engine::Camera& makeCamera(float size) {
        GameObject& object = engine.createObject("Main Camera");
        object.transform().setPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.addComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = size;
        return camera;
    }

    engine::Engine engine;
    engine::Device device;
};

TEST_F(ComponentsTest, ResponsiveCameraWidensTheViewOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case {
        int width;
        int height;
        float size;
    };
    // The expected size keeps the half width of the 9:16 design, 5 * 0.5625 = 2.8125. At 1080x2400
    // the aspect is 0.45, so the size becomes 2.8125 / 0.45 = 6.25. Where the aspect is 0.5625 or
    // more the size stays 5.
    const std::vector<Case> cases{
        {1080, 1920, 5.0f},                         // the design ratio
        {720, 1280, 5.0f},                          // the same ratio, fewer pixels
        {1080, 2400, 6.25f},                        // 9:20 phone
        {1170, 2532, 5.0f * 0.5625f * 2532 / 1170}, // 19.5:9 phone
        {1536, 2048, 5.0f},                         // tablet: wider, never shrunk
        {1920, 1080, 5.0f},                         // landscape
    };
    for (const Case& c : cases) {
        device.setScreenSize(c.width, c.height);
        // A new camera for each case, so that no fitted size carries over from the case before.
        engine::Camera& camera = makeCamera(5.0f);
        camera.gameObject().addComponent<ResponsiveCamera>(device);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(ComponentsTest, ResponsiveCameraRefitsWhenTheScreenChangesWithoutGrowingOnEachChange) {
    device.setScreenSize(1080, 1920);
    engine::Camera& camera = makeCamera(5.0f);
    camera.gameObject().addComponent<ResponsiveCamera>(device);
    engine.step();
    device.setScreenSize(1080, 2400);
    engine.step();
    EXPECT_NEAR(camera.orthographicSize, 6.25f, 1e-4f);
    device.setScreenSize(1080, 1920);
    engine.step();
    EXPECT_NEAR(camera.orthographicSize, 5.0f, 1e-4f);
    device.setScreenSize(1080, 2400);
    engine.step();
    EXPECT_NEAR(camera.orthographicSize, 6.25f, 1e-4f);

    // The screen is still 1080x2400 here, yet 8 is not scaled back by 1.25 to 6.4: a size the
    // component did not write itself is taken as it stands.
    camera.orthographicSize = 8.0f; // a zoom set by the game becomes the size to fit from
    device.setScreenSize(1080, 1920);
    engine.step();
    EXPECT_NEAR(camera.orthographicSize, 8.0f, 1e-4f);
}

TEST_F(ComponentsTest, ResponsiveCameraLaysTheEdgeColliderOnTheScreenBorderAndMovesItOnResize) {
    device.setScreenSize(1080, 1920);
    engine::Camera& camera = makeCamera(5.0f);
    // The object is inactive while the component is added, so that the flag is already set when
    // activation runs the start-up. The edge collider is then there without a step.
    camera.gameObject().setActive(false);
    auto& responsive = camera.gameObject().addComponent<ResponsiveCamera>(device);
    responsive._autoAddCameraEdgeCollider = true;
    camera.gameObject().setActive(true);
    auto* edge = camera.gameObject().getComponent<engine::EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    const float w = 5.0f * 0.5625f;
    // Five points for four corners: the first is repeated at the end to close the border, which
    // runs from the bottom left through the bottom right.
    EXPECT_EQ(edge->points, (std::vector<Vector2>{{-w, -5.0f}, {w, -5.0f}, {w, 5.0f}, {-w, 5.0f}, {-w, -5.0f}}));

    device.setScreenSize(1080, 2400);
    engine.step();
    ASSERT_EQ(edge->points.size(), 5u);
    // On the taller screen the half width stays 2.8125 and only the half height grows, from 5 to
    // 6.25.
    EXPECT_NEAR(edge->points[2].x, w, 1e-4f);
    EXPECT_NEAR(edge->points[2].y, 6.25f, 1e-4f);
    EXPECT_NEAR(edge->points[0].y, -6.25f, 1e-4f);
}

TEST_F(ComponentsTest, TheBoxColliderCoversTheRectangleAndFollowsItsSize) {
    GameObject& panel = engine.createObject("panel");
    auto& panelRect = panel.addComponent<engine::RectTransform>();
    panelRect.sizeDelta = {400.0f, 300.0f};
    GameObject& button = engine.createObject("button", &panel);
    auto& rect = button.addComponent<engine::RectTransform>();
    // The anchors span the left half of the panel, so the width is 0.5 * 400 + 0 = 200 and the
    // height 0 * 300 + 80 = 80. The centre is measured from the pivot: (0.5 - 0.25) * 200 = 50 and
    // (0.5 - 1) * 80 = -40.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, 80.0f};
    rect.pivot = {0.25f, 1.0f};
    auto& box = button.addComponent<engine::BoxCollider>();
    button.addComponent<AdjustSizeBoxCollider3DWithRectTransform>();
    expectNear(box.size(), {200.0f, 80.0f, 1.0f});
    expectNear(box.center(), {50.0f, -40.0f, 0.0f});

    panelRect.sizeDelta = {600.0f, 300.0f}; // the parent's resize changes the button's width
    // Nothing on the button itself was changed; the step lets its component see the new width, 0.5
    // * 600 = 300, and centre, 0.25 * 300 = 75.
    engine.step();
    expectNear(box.size(), {300.0f, 80.0f, 1.0f});
    expectNear(box.center(), {75.0f, -40.0f, 0.0f});
}

TEST_F(ComponentsTest, TheTwoDimensionalBoxTakesTheRectangleAtStartAndEveryFrameOnlyWhenAsked) {
    auto make = [&](bool everyFrame) -> std::pair<engine::RectTransform*, engine::BoxCollider2D*> {
        GameObject& object = engine.createObject("tap area");
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.sizeDelta = {120.0f, 60.0f};
        auto& box = object.addComponent<engine::BoxCollider2D>();
        // The flag is set after the component is added but before the first step, in time for the
        // updates it governs.
        object.addComponent<PelmoraAutoSizeBox2DColliderWithRectTransform>().autoSizeOnUpdate = everyFrame;
        return {&rect, &box};
    };
    auto [onceRect, once] = make(false);
    auto [alwaysRect, always] = make(true);
    engine.step();
    EXPECT_EQ(once->size, (Vector2{120.0f, 60.0f}));
    EXPECT_EQ(always->size, (Vector2{120.0f, 60.0f}));

    // Both rectangles shrink after the first sizing, so only the box that is sized on each update
    // may follow.
    onceRect->sizeDelta = {10.0f, 10.0f};
    alwaysRect->sizeDelta = {10.0f, 10.0f};
    engine.step();
    EXPECT_EQ(once->size, (Vector2{120.0f, 60.0f}));
    EXPECT_EQ(always->size, (Vector2{10.0f, 10.0f}));
}

TEST_F(ComponentsTest, TheTextDictionarysResetEmptiesOnlyTheRewards) {
    GameObject& object = engine.createObject("labels");
    GameObject& label = engine.createObject("coins", &object);
    auto& text = label.addComponent<engine::Text>();
    auto& dictionary = object.addComponent<StringToTextDictionary>();
    dictionary.dictionary["coins"] = &text;
    // Both maps hold something before the reset, so that the test can tell clearing the rewards
    // from clearing everything.
    dictionary.rewards = {{1, 30}, {2, 1}};
    dictionary.Reset();
    EXPECT_TRUE(dictionary.rewards.empty());
    EXPECT_EQ(dictionary.dictionary.at("coins").get(), &text);
}

} // namespace
} // namespace apptemplate
