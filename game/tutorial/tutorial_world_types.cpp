/*
 * Makes the tutorial known to the rest of the game: addTutorialTypes registers each component
 * under a name, with a reader that fills its fields from the layout, and AddTutorialTemplates
 * stores the food object. The references read here are the ones the steps later demand at run
 * time, where a lost one throws. The food template is stored under the key that TutorialLookAtFood
 * loads, so it has to be in the asset store before that lesson starts.
 */
#include "game/tutorial/tutorial_world_types.h"

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/items/feeddable_item.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

namespace {

// Registers one step type. The callers name Step explicitly, since the compiler could not deduce
// it from a lambda passed for a std::function. Steps without references of their own get the empty
// default reader.
template <typename Step>
void addStep(
    WorldComponentTypes& t, const char* name,
    std::function<void(Step&, LayoutFields&)> references = [](Step&, LayoutFields&) {}) {
    // The reader is captured by copy because the registered function is used after addStep has
    // returned. An absent TutorialStep falls back to the number the step was built with.
    t.add<Step>(name, [references](Step& step, LayoutFields& f) {
        step.TutorialStep = f.integer("TutorialStep", step.TutorialStep);
        references(step, f);
    });
}

} // namespace

// The quoted field names are the keys looked up in the layout, so renaming a member does not
// rename its key; both have to be changed together with the layout data.
void addTutorialTypes(WorldComponentTypes& t) {
    addStep<TutorialWelcome>(t, "TutorialWelcome");
    addStep<TutorialLookAround>(t, "TutorialLookAround");
    addStep<TutorialMoveAround>(t, "TutorialMoveAround");
    addStep<TutorialLookAtFood>(t, "TutorialLookAtFood",
                                [](TutorialLookAtFood& c, LayoutFields& f) { c.foodPos = f.object("foodPos"); });
    addStep<TutorialGrabFood>(t, "TutorialGrabFood",
                              [](TutorialGrabFood& c, LayoutFields& f) { c.GrabObject = f.object("GrabObject"); });
    addStep<TutorialLookAtRatKid>(t, "TutorialLookAtRatKid", [](TutorialLookAtRatKid& c, LayoutFields& f) {
        c.LookObject = f.object("LookObject");
    });
    addStep<TutorialFeedRatKid>(t, "TutorialFeedRatKid",
                                [](TutorialFeedRatKid& c, LayoutFields& f) { c.FeedObject = f.object("FeedObject"); });
    addStep<TutorialNotiDecor>(t, "TutorialNotiDecor");
    addStep<TutorialOpenDecor>(t, "TutorialOpenDecor");
    addStep<TutorialNotiGoOut>(t, "TutorialNotiGoOut");
    addStep<TutorialGoOut>(t, "TutorialGoOut",
                           [](TutorialGoOut& c, LayoutFields& f) { c.destination = f.object("destination"); });
    addStep<TutorialOpenShop>(t, "TutorialOpenShop");
    addStep<TutorialBuyWeapon>(t, "TutorialBuyWeapon");
    addStep<TutorialThrowAtChef>(t, "TutorialThrowAtChef", [](TutorialThrowAtChef& c, LayoutFields& f) {
        c.ChefLookAtPos = f.object("ChefLookAtPos");
    });
    t.add<TutorialManager>("TutorialManager", [](TutorialManager& c, LayoutFields& f) {
        c.disableBeforeTut = f.weakObjects("disableBeforeTut");
        c.disableAfterTut = f.weakObjects("disableAfterTut");
    });
    t.add<ArrowHintMoving>("ArrowHintMoving", [](ArrowHintMoving& c, LayoutFields& f) {
        // The target is optional: without the key the marker keeps the target it was built with,
        // just as offset falls back to its own default.
        if (f.has("target")) {
            c.target = f.object("target");
        }
        c.offset = f.vector3("offset", c.offset);
    });
    t.add<MouseDoorLockTrigger>("MouseDoorLockTrigger");
}

void AddTutorialTemplates(engine::AssetStore& assets) {
    // A big cheese as the tutorial's own item: the food table's CheeseBig, whose experience raises rat child 1 from
    // its first level, since the tutorial goes on from the level-up popup's claim.
    assets.addTemplate(TutorialLookAtFood::FoodTemplate, [](engine::GameObject& root) {
        // Used twice: as the collider's size on the root and as the scale of the drawn child. The
        // root itself stays unscaled; were it scaled as well, the box would shrink a second time,
        // to 0.2 * 0.2 = 0.04 in width.
        const engine::Vector3 size{0.2f, 0.12f, 0.18f};
        root.setLayer(engine::requireLayer("Item"));
        root.setTag(std::string(GrabbableItem::ItemTag));
        auto& body = root.addComponent<engine::Rigidbody>();
        body.setMass(0.3f);
        // Continuous detection keeps a small, fast body from passing through thin colliders
        // between two physics steps.
        body.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        root.addComponent<engine::BoxCollider>().setSize(size);
        engine::GameObject& look = root.engine().createObject("Look", &root);
        look.transform().setLocalScale(size);
        auto& renderer = look.addComponent<engine::MeshRenderer>();
        renderer.mesh = "Cube";
        auto cheese = std::make_shared<engine::Material>("Food_CheeseBig_Tutorial");
        cheese->color = {1.0f, 0.82f, 0.2f, 1.0f};
        renderer.setMaterials({cheese});
        auto& item = root.addComponent<TutorialFeeddableItem>();
        item.unitName = TutorialLookAtFood::FoodTemplate;
        item.FoodItem = FoodItem::CheeseBig;
        item.DelayDisable = 1.0f;
    });
}

} // namespace game
