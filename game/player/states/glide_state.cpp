/*
 * Keeps IsGliding true from Enter to Exit and runs just the movement step in between. Nothing here
 * ends the glide, so the change of state has to come from outside.
 */
#include "game/player/states/glide_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void GlideState::Enter() {
    player.IsGliding = true;
    if (auto* a = player.animation()) {
        a->CrossFade("Paraglider", kCrossFade);
    }
}

void GlideState::Execute() {
    player.movement().TickUpdate();
}

void GlideState::Exit() {
    player.IsGliding = false;
}

} // namespace game
