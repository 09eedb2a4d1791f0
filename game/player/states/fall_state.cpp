/*
 * Steps the movement in the air and changes to GroundState once the rat is grounded. Enter and
 * Exit swap the collider material as a pair, so an early exit restores the grounded one too.
 */
#include "game/player/states/fall_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {

void FallState::Enter() {
    player.setColliderMaterial(player.floatingPhyMat);
}

void FallState::Execute() {
    player.movement().TickUpdate();
    if (player.IsGrounded()) {
        player.StateMachine->ChangeState(player.GroundState.get());
    }
}

void FallState::Exit() {
    player.movement().isJumping = false;
    player.setColliderMaterial(player.groundedPhyMat);
}

} // namespace game
