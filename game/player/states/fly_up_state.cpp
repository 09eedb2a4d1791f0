/*
 * Thrusts upward while the jetpack is available and otherwise changes to FlyDownState.
 */
#include "game/player/states/fly_up_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void FlyUpState::Enter() {
    if (player.JetpackAvailable()) {
        if (auto* a = player.animation()) {
            a->CrossFade("Fly", kCrossFade);
        }
        player.IsFlying = true;
    }
}

void FlyUpState::Execute() {
    if (player.JetpackAvailable()) {
        player.jetpackPart()->OnFly();
    } else {
        player.StateMachine->ChangeState(player.FlyDownState.get());
    }
    // The movement step also runs on the tick that changes state.
    player.movement().TickUpdate();
}

// IsFlying stays set here, because FlyDownState clears it at the end of the descent.
void FlyUpState::Exit() {}

} // namespace game
