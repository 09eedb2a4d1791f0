/*
 * Runs a one-time hit reaction on entry, with switching blocked while it lasts, and clears the
 * override and the dealer so the next hit starts without them.
 */
#include "game/npc/get_hit_behaviour.h"

#include "game/npc/bot_behaviour_controller.h"

namespace game {

void GetHitBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    controller.blockSwitchBehaviour = true;
    if (OverrideGetHitReaction) {
        OverrideGetHitReaction(controller.gameObject());
    }
    OverrideGetHitReaction = nullptr;
    DamageDealer = nullptr;
    controller.blockSwitchBehaviour = false;
}

} // namespace game
