/*
 * Clears the jump flags on landing and moves on to Idle from Enter, which leaves Execute empty.
 */
#include "game/player/states/ground_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {

void GroundState::Enter() {
    player.movement().isJumping = false;
    if (auto* a = player.animation()) {
        a->SetBool("isJumping", false);
    }
    // Kept last, since the change of state starts while this Enter is still running.
    player.StateMachine->ChangeState(player.IdleState.get());
}

void GroundState::Execute() {}

void GroundState::Exit() {
    player.movement().isJumping = false;
    player.setColliderMaterial(player.groundedPhyMat);
}

} // namespace game
