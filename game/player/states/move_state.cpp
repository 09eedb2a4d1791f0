/*
 * Steps the movement as long as something keeps the rat in motion, and otherwise returns to Idle.
 */
#include "game/player/states/move_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void MoveState::Enter() {
    if (auto* a = player.animation()) {
        a->CrossFade("Lomotion", kCrossFade);
    }
}

void MoveState::Execute() {
    auto& movement = player.movement();
    // One true condition is enough: with the stick released during a glide, IsGliding alone keeps
    // the steps coming.
    if (movement.isMovementPressed || movement.isJumping || player.IsThrowingItem() || player.IsFlying ||
        player.IsDriving || player.IsGliding) {
        movement.TickUpdate();
    } else {
        player.StateMachine->ChangeState(player.IdleState.get());
    }
}

void MoveState::Exit() {}

} // namespace game
