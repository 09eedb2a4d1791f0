/*
 * Turns a hit on a character into a reaction, a payment and quest progress. Both entries find the
 * controller, fill in the reaction behaviour, ask for a switch to it and play the reaction
 * directly, so it shows even when the switch does not happen. Only then come analytics, the shared
 * payment and the quests. Analytics aside, the signal bus, player data and quest service are each
 * skipped when absent.
 */
#include "game/npc/bot_listener_action.h"

#include "engine/log/log.h"
#include "game/items/grabbable_item.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/player/player_item_handler.h" // WeaponBase, WeaponShotBase
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/player_signals.h"

#include <cstdint>

namespace game {

namespace {

// The weapon's table id: its WeaponName value, which is how the weapon table keys its rows.
std::int64_t listenerWeaponId(const WeaponBase& weapon) {
    return static_cast<std::int64_t>(weapon.WeaponName);
}

bool listenerIsShotWeapon(const WeaponBase* weapon) {
    // The cast of a null pointer gives null, so a hit without a weapon counts as no shot.
    return dynamic_cast<const WeaponShotBase*>(weapon) != nullptr;
}

} // namespace

BotBehaviourController* BotListenerAction::FindBot() {
    // Looked up again whenever the weak reference is empty, which covers a fresh copy and a
    // controller that was not there at wake.
    if (!bot) {
        bot = gameObject().getComponent<BotBehaviourController>();
    }
    return bot.get();
}

void BotListenerAction::GetHit(engine::GameObject* damageDealer, GrabbableItem* hitObject, WeaponBase* weapon) {
    BotBehaviourController* controller = FindBot();
    IGetHit* hit = controller ? controller->GetBehaviour<IGetHit>() : nullptr;
    if (!hit) {
        engine::log::error("No hit behaviour on " + gameObject().name() + ": the hit is ignored");
        return;
    }
    // Set before the switch and the direct call, so both find the current hit's data. GetBehaviour
    // and SwitchBehaviour each take the first match in list order, so this is the same behaviour
    // that gets entered.
    hit->DamageDealer = damageDealer;
    hit->HitObject = hitObject;
    // A character blocking switches (attacking, already reacting) stays where it is; the direct call below
    // still plays the reaction.
    controller->SwitchBehaviour<IGetHit>();
    hit->DoReactionByAngle();

    // A hit is logged either by its weapon or, without one, by the character's id and type.
    if (weapon) {
        GameAnalytics::LogEventWithParameterAsync("rat_troll_NPC_weapon",
                                                  {{"rat_troll_NPC_weapon_id", listenerWeaponId(*weapon)}});
    } else {
        GameAnalytics::LogEventWithParameterAsync(
            "npc_get_hit", {{"npc_get_hit_npc_id", std::int64_t{controller->NpcID}},
                            {"npc_get_hit_npc_type", static_cast<std::int64_t>(controller->NpcType)}});
    }
    PayForHit();
    if (quest) {
        // An item thrown at a chef counts for both quests, one thrown at a customer only for the
        // second. The shot test below is separate, so a hit with both an item and a shot weapon
        // advances the shot quest as well.
        if (hitObject) {
            if (controller->NpcType == NPCType::Chef) {
                quest->ThrowAnyItemAtChief();
            }
            quest->ThrowItemAtNpc();
        }
        if (listenerIsShotWeapon(weapon)) {
            quest->ShotAtNpc();
        }
    }
}

void BotListenerAction::GetHitBySpecial(engine::GameObject* damageDealer, bool triggerChase, SpecialReaction reaction,
                                        WeaponBase* weapon) {
    BotBehaviourController* controller = FindBot();
    ISpecialReaction* special = controller ? controller->GetBehaviour<ISpecialReaction>() : nullptr;
    if (!special) {
        engine::log::error("No special reaction behaviour on " + gameObject().name() + ": the hit is ignored");
        return;
    }
    // Lifts the block that would make SwitchBehaviour return early. It is not put back here. If
    // the special reaction is already current, the switch does nothing and only the direct call
    // plays it again.
    controller->blockSwitchBehaviour = false;
    special->DamageDealer = damageDealer;
    special->Reaction = reaction;
    special->TriggerChase = triggerChase;
    controller->SwitchBehaviour<ISpecialReaction>();
    special->DoSpecialReaction(reaction);

    if (weapon) {
        GameAnalytics::LogEventWithParameterAsync("rat_troll_NPC_weapon", {{"weapon_id", listenerWeaponId(*weapon)}});
    }
    PayForHit();
    if (quest && weapon) {
        // No thrown item is passed to this entry, so the weapon itself tells a shot from a throw.
        // The shot test comes first, and a shot weapon never counts as a throw here.
        if (listenerIsShotWeapon(weapon)) {
            quest->ShotAtNpc();
        } else if (weapon->UnitType() == UnitType::ThrowableItem) {
            if (controller->NpcType == NPCType::Chef) {
                quest->ThrowAnyItemAtChief();
            }
            quest->ThrowItemAtNpc();
        }
    }
}

void BotListenerAction::PayForHit() {
    if (signalBus) {
        signalBus->Fire(InteractNPC{});
    }
    if (localData) {
        // Added in 64 bits: 100 coins become 105.
        localData->SetCurrentCoin(std::int64_t{localData->CurrentCoin()} + kCoinsPerHit);
    }
}

} // namespace game
