/*
 * Registers the mini-game components with the world's type table, each under a name and, for the
 * stages, the runner and the object switch, with a function that reads their settings from the
 * layout fields. The stage kinds share one reader through their base class.
 */
#include "game/minigames/mini_game_world_types.h"

#include "game/minigames/bot_food_chase_control.h"
#include "game/minigames/mini_game_items.h"
#include "game/minigames/mini_game_unit_base.h"
#include "game/minigames/minigame_trigger.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"

namespace game {

namespace {
// A stage's own fields; its items and points are its children "Items", "StartPos" and "EndPos".
void readStage(MiniGameUnitBase& c, LayoutFields& f) {
    // Each read is also given the member's current value, so the defaults stay in the class and
    // are not repeated here.
    c.Type = f.enumeration("Type", c.Type);
    c.CameraAngle = f.enumeration("CameraAngle", c.CameraAngle);
    c.cullingPosition = f.enumeration("cullingPosition", c.cullingPosition);
}
} // namespace

void addMiniGameTypes(WorldComponentTypes& t) {
    t.add<MiniGameCheeseRace>("MiniGameCheeseRace", [](MiniGameCheeseRace& c, LayoutFields& f) { readStage(c, f); });
    t.add<MinigameFoodChaseItem>("MinigameFoodChaseItem",
                                 [](MinigameFoodChaseItem& c, LayoutFields& f) { readStage(c, f); });
    t.add<MiniGameSkyRing>("MiniGameSkyRing", [](MiniGameSkyRing& c, LayoutFields& f) { readStage(c, f); });
    t.add<MiniGameZeroGravity>("MiniGameZeroGravity",
                               [](MiniGameZeroGravity& c, LayoutFields& f) { readStage(c, f); });
    t.add<MiniGameTouchItem>("MiniGameTouchItem");
    t.add<SkyRingItem>("SkyRingItem");
    t.add<BotFoodChaseControl>("BotFoodChaseControl", [](BotFoodChaseControl& c, LayoutFields& f) {
        c.MoveSpeed = f.number("MoveSpeed", c.MoveSpeed);
        c.TimeToNextMove = f.number("TimeToNextMove", c.TimeToNextMove);
    });
    t.add<MinigameTrigger>("MinigameTrigger");
    t.add<MiniGameControl>("MiniGameControl", [](MiniGameControl& c, LayoutFields& f) {
        // Adds to the list without clearing it; the entries are weak, so SetShown checks each one
        // before using it.
        for (engine::GameObject* o : f.objects("DisableObjects")) {
            c.DisableObjects.emplace_back(o);
        }
    });
}

} // namespace game
