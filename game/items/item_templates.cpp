/*
 * Registers builders with the asset store, one per key; a builder receives a root object and adds
 * the item's parts to it. Whole items go through body for layer, tag, physics and a drawn child,
 * and food and the jetpack also get a hidden glow. The builder then adds the item component and
 * fills in its fields. A breakable registers a second template for its shards, which does without
 * body. What a builder needs from its caller is captured by value, so it can run after the
 * registering call has returned.
 */
#include "game/items/item_templates.h"

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/items/breakable_item.h"
#include "game/items/equipable_item.h"
#include "game/items/feeddable_item.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>
#include <string>

namespace game {
namespace {

// The size serves twice, as the collider's box and as the scale of the drawn mesh. mesh is a bare
// pointer, so its text must outlive the builders, as the string literals used here do.
struct Look {
    const char* mesh;
    engine::Vector3 size;
    engine::Color color;
};

// Makes a new material on each call, so recolouring one leaves those from other calls alone.
engine::MaterialRef material(const std::string& name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = color;
    return m;
}

// A body on the "Item" layer with a box collider and a look of the given size.
void body(engine::GameObject& root, const Look& look, float mass) {
    root.setLayer(engine::requireLayer("Item"));
    root.setTag(std::string(GrabbableItem::ItemTag));
    auto& rb = root.addComponent<engine::Rigidbody>();
    rb.setMass(mass);
    // Continuous detection keeps a small, fast body from slipping through thin geometry between
    // two physics steps.
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root.addComponent<engine::BoxCollider>().setSize(look.size);
    // The size goes on a child because the root's scale is not kept: ItemRewardTrigger sets it to
    // 1 when it puts an item on a pedestal, and a size stored there would be lost.
    engine::GameObject& shape = root.engine().createObject("Look", &root);
    shape.transform().setLocalScale(look.size);
    auto& renderer = shape.addComponent<engine::MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.setMaterials({material(root.name(), look.color)});
}

// The radius is used as the child's local scale on all three axes, so the drawn size also depends
// on the mesh. The child starts inactive, so a newly built item shows no glow.
void glow(engine::GameObject& root, float radius) {
    engine::GameObject& vfx = root.engine().createObject("ItemVFX", &root);
    vfx.transform().setLocalScale(engine::Vector3{radius});
    auto& renderer = vfx.addComponent<engine::MeshRenderer>();
    renderer.mesh = "Sphere";
    renderer.setMaterials({material("ItemGlow", {1.0f, 0.95f, 0.5f, 0.25f})});
    vfx.setActive(false);
}

// Foods that share a case look the same: an apple and a potato are both red spheres of scale 0.1.
// A food without a case gets the brown 0.12 cube, so a new enumerator still builds.
Look foodLook(FoodItem food) {
    switch (food) {
    case FoodItem::CheeseSmall:
    case FoodItem::CheeseBig:
        return {"Cube", {0.14f, 0.08f, 0.12f}, {1.0f, 0.82f, 0.2f, 1}};
    case FoodItem::Apple:
    case FoodItem::Potato:
        return {"Sphere", engine::Vector3{0.1f}, {0.85f, 0.15f, 0.15f, 1}};
    case FoodItem::PizzaFull:
    case FoodItem::PizzaSlice:
        return {"Cube", {0.2f, 0.03f, 0.2f}, {0.95f, 0.6f, 0.25f, 1}};
    default:
        return {"Cube", engine::Vector3{0.12f}, {0.75f, 0.55f, 0.35f, 1}};
    }
}

void addFood(engine::AssetStore& store, FoodItem food) {
    const std::string name = boost::describe::enum_to_string(food, "None");
    store.addTemplate("Food_" + name, [food, name](engine::GameObject& root) {
        body(root, foodLook(food), 0.3f);
        glow(root, 0.25f);
        auto& item = root.addComponent<FeeddableItem>();
        // The same text as the template's key: Apple gives Food_Apple in both places.
        item.unitName = "Food_" + name;
        item.FoodItem = food;
        item.DelayDisable = 1.0f;
    });
}

// One row of the breakables' table, copied into both of its builders. The copies share the key
// pointer, so it too must point at text that outlives them.
struct Breakable {
    const char* key;
    BreakItem kind;
    Look look;
};

constexpr int kPieces = 5;

void addBreakable(engine::AssetStore& store, const Breakable& b) {
    store.addTemplate(b.key, [b](engine::GameObject& root) {
        body(root, b.look, 0.5f);
        auto& item = root.addComponent<BreakableItem>();
        item.unitName = b.key;
        item.Item = b.kind;
    });
    // The pieces: small shards stacked where the item was, each falling on its own.
    store.addTemplate(std::string(b.key) + std::string(BreakableItem::PiecesSuffix), [b](engine::GameObject& root) {
        for (int i = 0; i < kPieces; ++i) {
            engine::GameObject& piece = root.engine().createObject("Piece" + std::to_string(i), &root);
            piece.setLayer(engine::requireLayer("TransparentFX"));
            // Pieces are spaced along x by a quarter of the item's width, and odd ones are raised
            // by a fifth of its height. For the vase, 0.12 wide and 0.14 high, neighbours are 0.03
            // apart and pieces 1 and 3 sit 0.028 higher.
            const float side = (static_cast<float>(i) - kPieces / 2.0f) * b.look.size.x * 0.25f;
            piece.transform().setLocalPosition({side, b.look.size.y * 0.2f * static_cast<float>(i % 2), 0});
            const engine::Vector3 size = b.look.size * 0.35f;
            piece.addComponent<engine::Rigidbody>().setMass(0.05f);
            piece.addComponent<engine::BoxCollider>().setSize(size);
            piece.transform().setLocalScale(engine::Vector3{1.0f});
            engine::GameObject& look = root.engine().createObject("Look", &piece);
            look.transform().setLocalScale(size);
            auto& renderer = look.addComponent<engine::MeshRenderer>();
            renderer.mesh = "Cube";
            renderer.setMaterials({material("Shard", b.look.color)});
        }
        root.addComponent<ResetItemBreak>();
    });
}

} // namespace

void AddItemTemplates(engine::AssetStore& store) {
    // Walks the enumerators described for FoodItem, so a food added to the enum and its
    // description gets a template without a change here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<FoodItem>>([&](auto d) {
        if (d.value != FoodItem::None) {
            addFood(store, d.value);
        }
    });
    store.addTemplate("Jetpack_Item", [](engine::GameObject& root) {
        body(root, {"Cylinder", {0.18f, 0.12f, 0.18f}, {0.75f, 0.2f, 0.15f, 1}}, 1.0f);
        glow(root, 0.35f);
        auto& item = root.addComponent<EquipableItem>();
        item.unitName = "Jetpack_Item";
        item.Type = EquipmentType::Jetpack;
        item.IsRecycleOnEquip = true;
    });
    store.addTemplate("Item_Box", [](engine::GameObject& root) {
        body(root, {"Cube", engine::Vector3{0.18f}, {0.55f, 0.4f, 0.25f, 1}}, 0.4f);
        root.addComponent<GrabbableItem>().unitName = "Item_Box";
    });
    for (const Breakable& b : {Breakable{"FlowerVase", BreakItem::FlowerVase, {"Cylinder", {0.12f, 0.14f, 0.12f}, {0.3f, 0.5f, 0.85f, 1}}},
                               Breakable{"WaterGlass", BreakItem::WaterGlass, {"Cylinder", {0.07f, 0.08f, 0.07f}, {0.8f, 0.9f, 1.0f, 0.6f}}},
                               Breakable{"PorcelainPlate", BreakItem::PorcelainPlate, {"Cylinder", {0.2f, 0.015f, 0.2f}, {0.97f, 0.97f, 0.95f, 1}}}}) {
        addBreakable(store, b);
    }
}

} // namespace game
