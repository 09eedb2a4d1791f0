/*
 * Starts the throw animation and polls the animator until it has played through, then returns to
 * Idle.
 */
#include "game/player/states/throw_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void ThrowState::Enter() {
    if (auto* a = player.animation()) {
        a->CrossFade("Throw", kCrossFade);
    }
    player.movement().isMovementPressed = false;
}

void ThrowState::Execute() {
    const auto* a = player.animation();
    const auto* animator = a ? a->animator.get() : nullptr;
    if (!animator) {
        return;
    }
    const engine::AnimatorStateInfo state = animator->currentState();
    // The name is checked along with the time, because during the cross-fade the current state may
    // still be the previous one, with a time already past 1.0.
    if (state.isName("Throw") && state.normalizedTime >= 1.0) {
        player.StateMachine->ChangeState(player.IdleState.get());
    }
}

void ThrowState::Exit() {}

} // namespace game
