#pragma once

#include "framework/tables/blueprint_list.h"
#include "game/tables/achievement_blueprint.h"
#include "game/tables/bubble_chat_blueprint.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/food_blueprint.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/tables/mini_game_reward_blueprint.h"
#include "game/tables/other_player_blueprint.h"
#include "game/tables/quest_blueprint.h"
#include "game/tables/rat_child_blueprint.h"
#include "game/tables/special_reaction_blueprint.h"
#include "game/tables/wall_blueprint.h"
#include "game/tables/weapon_blueprint.h"

namespace game {

// Every configuration table of the game: the one place where a table is added.
using GameBlueprints =
    framework::BlueprintList<OtherPlayerBlueprint, AchievementBlueprint, GameModeBlueprint, MiniGameRewardBlueprint,
                             WeaponBlueprint, QuestBlueprint, BubbleChatBlueprint, DecorBlueprint, DoorBlueprint,
                             WallBlueprint, FoodBlueprint, RatChildBlueprint, SpecialReactionBlueprint,
                             MiniGameBlueprint>;

} // namespace game
