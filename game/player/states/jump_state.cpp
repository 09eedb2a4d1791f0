/*
 * Launches the rat once in Enter, then steps the movement until the vertical speed turns negative
 * and FallState takes over.
 */
#include "game/player/states/jump_state.h"

#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_sounds.h"

namespace game {
namespace {
constexpr double kCrossFade = 0.1;
} // namespace

void JumpState::Enter() {
    auto& movement = player.movement();
    movement.isJumping = true;
    player.setColliderMaterial(player.floatingPhyMat);
    if (auto* a = player.animation()) {
        a->CrossFade("Jump", kCrossFade);
        a->SetBool("isJumping", true);
    }
    PlayerSounds::PlayOneShot(player.engine(), "SFX_Jump", player.transform());
    const engine::Vector3 d = movement.GetMoveDirection();
    // The old velocity is replaced, not added to, so an earlier fall does not weaken the jump. A
    // move direction of (1, 0, 0) with a jump velocity of 5 gives (1, 5, 0).
    player.setVelocity(engine::Vector3{d.x, movement.initialJumpVelocity, d.z});
}

void JumpState::Execute() {
    // The movement step below runs in every case, after a change to Fall too.
    if (player.velocity().y < 0.0f) {
        player.StateMachine->ChangeState(player.FallState.get());
    }
    player.movement().TickUpdate();
}

void JumpState::Exit() {
    player.movement().isJumping = false;
}

} // namespace game
