/*
 * Holds the rat still on the ground plane until movement input arrives.
 */
#include "game/player/states/idle_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void IdleState::Enter() {
    if (auto* a = player.animation()) {
        a->CrossFade("Lomotion", kCrossFade);
        a->SetFloat(PlayerControl::SpeedValue, 0.0f);
    }
}

void IdleState::Execute() {
    auto& movement = player.movement();
    // Without control the velocity is left alone and input is ignored.
    if (!movement.canControl) {
        return;
    }
    if (movement.isMovementPressed && !player.IsThrowingItem()) {
        player.StateMachine->ChangeState(player.MoveState.get());
        return;
    }
    // The vertical speed is kept so that a fall continues: (2, -3, 1) becomes (0, -3, 0).
    engine::Vector3 v = player.velocity();
    v.x = 0.0f;
    v.z = 0.0f;
    player.setVelocity(v);
}

void IdleState::Exit() {}

} // namespace game
