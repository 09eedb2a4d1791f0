/*
 * Steps the movement under the run animation until the stick is released or a throw begins, then
 * returns to Idle.
 */
#include "game/player/states/run_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void RunState::Enter() {
    if (auto* a = player.animation()) {
        a->CrossFade("Run", kCrossFade);
    }
}

void RunState::Execute() {
    if (!player.movement().isMovementPressed || player.IsThrowingItem()) {
        player.StateMachine->ChangeState(player.IdleState.get());
        // No movement step runs on the tick that leaves the state.
        return;
    }
    player.movement().TickUpdate();
}

void RunState::Exit() {}

} // namespace game
