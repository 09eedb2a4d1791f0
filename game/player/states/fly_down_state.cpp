/*
 * Runs the jetpack's slow descent until the rat is grounded, then explodes the jetpack and goes to
 * Idle.
 */
#include "game/player/states/fly_down_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_movement_controller.h"

namespace game {

void FlyDownState::Enter() {}

void FlyDownState::Execute() {
    // Ground contact does not end the state during a throw, a drive or a glide.
    if (player.IsGrounded() && !player.IsThrowingItem() && !player.IsDriving && !player.IsGliding) {
        if (auto* jetpack = player.jetpackPart()) {
            jetpack->ExplodeJetpack();
        }
        player.StateMachine->ChangeState(player.IdleState.get());
        return;
    }
    if (auto* jetpack = player.jetpackPart()) {
        jetpack->HandleSlowFall();
    }
    if (!player.IsThrowingItem()) {
        player.movement().TickUpdate();
    }
}

void FlyDownState::Exit() {
    // FlyUpState sets this flag and leaves it set through the descent.
    player.IsFlying = false;
}

} // namespace game
