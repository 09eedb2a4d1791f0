/*
 * Hands the controls over for a drive. Enter sets IsDriving and takes movement control away, and
 * Exit reverses both, so the two must stay paired.
 */
#include "game/player/states/riding_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void RidingState::Enter() {
    player.IsDriving = true;
    player.movement().SetControl(false);
    if (auto* a = player.animation()) {
        a->CrossFade("Drive", kCrossFade);
    }
}

// The ride is ended from outside this state.
void RidingState::Execute() {}

void RidingState::Exit() {
    player.IsDriving = false;
    player.movement().SetControl(true);
}

} // namespace game
