/*
 * Registers grabbable items, their spawners and several scene scripts, together with the code that
 * fills them from a world file. The item readers are layered: readGrabbable() takes the shared
 * fields, readFood() adds the kind of food, and individual types read their extra fields after
 * that. Lists are read entry by entry into small structs that are appended to the component.
 * WorldComponentTypes::Game() calls both public functions while it builds its table.
 */
#include "game/world/world_layout_item_types.h"

#include "engine/render/renderer.h"
#include "game/items/breakable_item.h"
#include "game/items/element_spawner.h"
#include "game/items/equipable_item.h"
#include "game/items/feeddable_item.h"
#include "game/items/food_spawner.h"
#include "game/items/item_props.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"
#include "game/world/world_scene_scripts.h"

#include <memory>

namespace game {
namespace {

// The fields every grabbable item shares; its parts (body, colliders, renderers, glow, hint) are found under it.
void readGrabbable(GrabbableItem& c, LayoutFields& f) {
    c.unitName = f.text("unitName", c.unitName);
    // The item type is reached through a getter and a setter, so the present value is fetched as
    // fallback and then set again. The file must use the enumerator's exact name, and a wrong one
    // fails with a list of the valid names.
    c.SetItemType(f.enumeration("itemType", c.ItemType()));
    c.canGrab = f.boolean("canGrab", c.canGrab);
    c.feedable = f.boolean("feedable", c.feedable);
    c.DelayDisable = f.number("DelayDisable", c.DelayDisable);
    c.RigType = f.enumeration("RigType", c.RigType);
    c.HolderType = f.enumeration("HolderType", c.HolderType);
    c.NeedIK = f.boolean("NeedIK", c.NeedIK);
}

// Takes the base food type, so the readers of derived foods can pass their component straight in.
// A field added here or in readGrabbable() becomes available to all of them.
void readFood(FeeddableItem& c, LayoutFields& f) {
    readGrabbable(c, f);
    c.FoodItem = f.enumeration("FoodItem", c.FoodItem);
}

} // namespace

void addItemTypes(WorldComponentTypes& t) {
    t.add<GrabbableItem>("GrabbableItem", readGrabbable);
    t.add<FeeddableItem>("FeeddableItem", readFood);
    t.add<AchievementFoodItem>("AchievementFoodItem", [](AchievementFoodItem& c, LayoutFields& f) { readFood(c, f); });
    t.add<TutorialFeeddableItem>("TutorialFeeddableItem", [](TutorialFeeddableItem& c, LayoutFields& f) {
        readFood(c, f);
        // Becomes null when the file does not name an object, whereas a path that finds nothing
        // throws.
        c.turnOffOnGrab = f.object("turnOffOnGrab");
    });
    t.add<BreakableItem>("BreakableItem", [](BreakableItem& c, LayoutFields& f) {
        readGrabbable(c, f);
        c.Item = f.enumeration("Item", c.Item);
    });
    t.add<EquipableItem>("EquipableItem", [](EquipableItem& c, LayoutFields& f) {
        readGrabbable(c, f);
        c.Type = f.enumeration("Type", c.Type);
        c.IsRecycleOnEquip = f.boolean("IsRecycleOnEquip", c.IsRecycleOnEquip);
    });
    t.add<ResetItemBreak>("ResetItemBreak");
    t.add<FoodSpawner>("FoodSpawner", [](FoodSpawner& c, LayoutFields& f) {
        c.triggerMask = f.layers("triggerMask", c.triggerMask);
        // pos has to resolve to an object now, but the template is only stored as a name and is
        // not looked up here. Without a template field the name is empty.
        f.each("foodPos", [&](LayoutFields& spot) {
            FoodPos pos;
            pos.pos = spot.object("pos");
            pos.templateName = spot.text("template");
            c.foodPos.push_back(pos);
        });
    });
    t.add<ElementSpawner>("ElementSpawner", [](ElementSpawner& c, LayoutFields& f) {
        c.HandsOverWeapons = f.boolean("HandsOverWeapons", c.HandsOverWeapons);
        // Field names are case-sensitive: this list uses "Pos" and "Template", while the food
        // spawner above uses "pos" and "template". The wrong case ends as an unknown field when
        // each() calls finish() on the entry.
        f.each("ItemPos", [&](LayoutFields& spot) {
            ItemPos pos;
            pos.Pos = spot.object("Pos");
            pos.TemplateName = spot.text("Template");
            c.itemPos.push_back(pos);
        });
    });
    t.add<ItemPlug>("ItemPlug", [](ItemPlug& c, LayoutFields& f) {
        c.plug = f.object("plug");
        c.plugInPoint = f.object("plugInPoint");
        c.plugOutPoint = f.object("plugOutPoint");
    });
    t.add<ItemThrower>("ItemThrower", [](ItemThrower& c, LayoutFields& f) {
        c.throwForce = f.number("throwForce", c.throwForce);
        c.isUseGravity = f.boolean("isUseGravity", c.isUseGravity);
        // The check keeps the component's own constraint when the field is absent, because
        // component() would return null and the assignment would erase it.
        if (f.has("parentConstraint")) {
            c.parentConstraint = f.component<engine::ParentConstraint>("parentConstraint");
        }
    });
    t.add<CucCutContact>("CucCutContact", [](CucCutContact& c, LayoutFields& f) { c.effect = f.object("effect"); });
}

void addSceneScriptTypes(WorldComponentTypes& t) {
    t.add<CameraPanAndRotate>("CameraPanAndRotate", [](CameraPanAndRotate& c, LayoutFields& f) {
        // As with parentConstraint above, an absent field must leave focus untouched, not reset it
        // to null.
        if (f.has("focus")) {
            c.focus = f.object("focus");
        }
        c.rotateSpeed = f.number("rotateSpeed", c.rotateSpeed);
        c.scrollSpeed = f.number("scrollSpeed", c.scrollSpeed);
    });
    t.add<CameraTouchZone>("CameraTouchZone");
    t.add<NativeTest>("NativeTest", [](NativeTest& c, LayoutFields& f) { c.id = f.integer("id", c.id); });
    t.add<VantrelStudioAnimateTexture>("VantrelStudioAnimateTexture",
                                       [](VantrelStudioAnimateTexture& c, LayoutFields& f) {
                                           f.each("entries", [&](LayoutFields& e) {
                                               // Created before reading so that the struct's own
                                               // defaults serve as the fallbacks for the fields
                                               // below.
                                               VantrelStudioAnimateTexture::Entry entry;
                                               entry.matIndex = e.integer("matIndex", entry.matIndex);
                                               entry.texture = e.enumeration("texture", entry.texture);
                                               entry.speed = e.vector2("speed", entry.speed);
                                               entry.pingPong = e.boolean("pingPong", entry.pingPong);
                                               entry.frequency = e.number("frequency", entry.frequency);
                                               entry.FPS = e.integer("FPS", entry.FPS);
                                               // texts() gives an empty list for an absent field,
                                               // so without this check the entry's default frames
                                               // would be lost. An explicit empty list still clears
                                               // them.
                                               if (e.has("frames")) {
                                                   entry.frames = e.texts("frames");
                                               }
                                               c.entries.push_back(entry);
                                           });
                                       });
    t.add<ShadowController>("ShadowController", [](ShadowController& c, LayoutFields& f) {
        // A single number is accepted too: 2 gives an offset of 2 on all three axes.
        c.offset = f.vector3("offset", c.offset);
        c.ShadowColor = f.color("ShadowColor", c.ShadowColor);
        if (f.has("shadowMaterial")) {
            // A renderer of the file whose material the shadow takes.
            if (auto* r = f.component<engine::Renderer>("shadowMaterial"); r && !r->materials().empty()) {
                // Only the first material is taken. A renderer without materials leaves
                // shadowMaterial as it was, while an object without a renderer has already thrown
                // in component().
                c.shadowMaterial = r->materials().front();
            }
        }
    });
}

} // namespace game
