/*
 * Carries out one use of the held weapon: Enter sets the attack timer and uses the weapon once,
 * and Execute hands CounterAttack a callback that returns the rat to Idle.
 */
#include "game/player/states/attack_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_handler_attack.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_movement_controller.h"

namespace game {

void AttackState::Enter() {
    if (auto* attack = player.attackHandler()) {
        attack->canAttack = false;
        attack->isAttacking = true;
        attack->timeAttackCounter = attack->timeBetweenAttacks;
    }
    player.setVelocity(engine::Vector3{0.0f});
    if (auto* items = player.itemHandler(); items && items->IsHoldingWeapon()) {
        items->UseWeapon();
    }
}

void AttackState::Execute() {
    if (auto* attack = player.attackHandler()) {
        PlayerControl* hub = &player;
        attack->CounterAttack([hub] { hub->StateMachine->ChangeState(hub->IdleState.get()); });
    }
}

void AttackState::Exit() {
    // The flags are put back here and not in the callback, so leaving the attack by another route
    // restores them too.
    if (auto* attack = player.attackHandler()) {
        attack->canAttack = true;
        attack->isAttacking = false;
    }
}

} // namespace game
