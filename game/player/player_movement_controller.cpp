/*
 * Turns stick input into the rat's facing and horizontal velocity. HandleMoveInput() stores the
 * raw stick and whether it is pressed; TickUpdate() then turns the stick by the current camera
 * yaw, eases the rotation toward it and writes the velocity to the player hub. The vertical speed
 * passes through move() unchanged, so jumping and falling can be driven elsewhere. CheckRunning()
 * is separate: it raises moveSpeed, which the following move() uses.
 */
#include "game/player/player_movement_controller.h"

#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace MovementMath {

engine::Vector3 FlatNormalized(engine::Vector3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    // The length test avoids dividing by zero, for example when the camera looks straight down and
    // its forward has no horizontal part.
    return length < 1e-5f ? engine::Vector3{0.0f} : v / length;
}

float YawDegrees(const engine::Quaternion& rotation) {
    const engine::Vector3 forward = rotation * engine::kForward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Uses the same sense of rotation as YawDegrees(): stick (0, 1) at yaw 90 gives (1, 0, 0), so
// pushing forward heads along +x, where the camera looks.
engine::Vector3 TurnStick(engine::Vector2 stick, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const float s = std::sin(yaw);
    const float c = std::cos(yaw);
    return {stick.x * c + stick.y * s, 0.0f, -stick.x * s + stick.y * c};
}

engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
    // A quaternion and its negative are the same rotation; flipping the target on a negative dot
    // product keeps the blend from going the long way round.
    const engine::Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

} // namespace MovementMath

const engine::Transform* PlayerMovementController::cameraTransform() const {
    const PlayerControl* hub = player.get();
    const engine::Camera* camera = hub ? hub->MainCamera.get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

// While canMove is off the earlier input stays stored; ResetInput() is what clears it.
void PlayerMovementController::HandleMoveInput(engine::Vector2 direction) {
    if (!canMove) {
        return;
    }
    const engine::Transform* camera = cameraTransform();
    const engine::Vector3 forward = camera ? MovementMath::FlatNormalized(camera->forward()) : engine::kForward;
    const engine::Vector3 right = camera ? MovementMath::FlatNormalized(camera->right()) : engine::kRight;
    currentInput = direction;
    currentMovement = MovementMath::FlatNormalized(forward * direction.y + right * direction.x);
    // The direction is either unit length or zero, so the tiniest stick value beyond 1e-5 already
    // counts as pressed. How far the stick is pulled comes back in through PullFactor().
    isMovementPressed = glm::length(currentMovement) > 0.01f;
}

void PlayerMovementController::TickUpdate() {
    if (!canControl || !canMove) {
        return;
    }
    // Has to run before move(), which reads the currentMovement rewritten here.
    turn();
    move();
}

void PlayerMovementController::turn() {
    if (!isMovementPressed) {
        return;
    }
    const engine::Transform* camera = cameraTransform();
    const float yaw =
        (camera ? MovementMath::YawDegrees(camera->rotation()) : 0.0f) + (config ? config->offsetCam : 0.0f);
    const engine::Vector3 turned = MovementMath::TurnStick(currentInput, yaw);
    currentMovement.x = turned.x;
    currentMovement.z = turned.z;
    // Too short a direction cannot define a facing, so the last good rotation stays the target.
    if (glm::length(currentMovement) > 0.01f) {
        lastValidRotation = engine::lookRotation(engine::Vector3{currentMovement.x, 0.0f, currentMovement.z});
    }
    // With the default factor of 15, a 0.02 s frame covers 0.3 of the remaining turn; frames
    // longer than 1/15 s reach the target at once instead of overshooting.
    const float t = std::clamp(rotationFactorPerFrame * static_cast<float>(engine().time().deltaTime), 0.0f, 1.0f);
    transform().setLocalRotation(MovementMath::Nlerp(transform().localRotation(), lastValidRotation, t));
}

float PlayerMovementController::PullFactor() const {
    return isMobilePlatform && !isKeyboardMove ? SuperJoystick::PullMagnitude : 1.0f;
}

void PlayerMovementController::move() {
    if (auto* b = body.get()) {
        // The body is put back at its parent's origin and root motion is turned off, so the
        // velocity alone carries the rat and the model does not drift away from it.
        b->transform().setLocalPosition(engine::Vector3{0.0f});
        b->transform().setLocalRotation(engine::identityRotation());
    }
    PlayerControl* hub = player.get();
    if (hub && hub->animation()) {
        hub->animation()->ApplyRootMotion(false);
    }
    appliedMovement.x = currentMovement.x;
    appliedMovement.z = currentMovement.z;
    moveMotor = MovementMath::FlatNormalized(engine::Vector3{currentMovement.x, 0.0f, currentMovement.z});
    moveMotor *= moveSpeed;
    if (isJumping) {
        moveMotor *= jumpSpeedMultiplier;
    }
    const float p = PullFactor();
    if (hub) {
        engine::Vector3 v = hub->velocity();
        // The cap applies to each axis, not to the length: 6 x 1.5 = 9 straight along x becomes 7.
        // std::clamp needs maxSpeed to be zero or more.
        v.x = std::clamp(p * moveMotor.x, -maxSpeed, maxSpeed);
        v.z = std::clamp(p * moveMotor.z, -maxSpeed, maxSpeed);
        if (!isMovementPressed) {
            v.x = 0.0f;
            v.z = 0.0f;
        }
        hub->setVelocity(v);
        if (auto* animation = hub->animation()) {
            const bool fromStick = isMobilePlatform && !isKeyboardMove;
            // Off the stick the pull factor is 1 even when idle, so the animation takes 1 or 0
            // from the pressed flag instead.
            animation->SetFloat(PlayerControl::SpeedValue, fromStick ? p : (isMovementPressed ? 1.0f : 0.0f));
        }
    }
}

// Clears the vertical speed as well, but not the input: a stick still held moves the rat again on
// the next TickUpdate().
void PlayerMovementController::Stop() {
    if (PlayerControl* hub = player.get()) {
        hub->setVelocity(engine::Vector3{0.0f});
    }
}

void PlayerMovementController::ResetInput() {
    currentInput = engine::Vector2{0.0f};
    currentMovement = engine::Vector3{0.0f};
    isMovementPressed = false;
}

// Switching control off makes TickUpdate() return early, so the last velocity remains on the hub
// until Stop() or something else changes it.
void PlayerMovementController::SetControl(bool control) {
    canControl = control;
    canMove = control;
}

void PlayerMovementController::SetMovement(float moveSpeedValue, float maxSpeedValue) {
    moveSpeed = moveSpeedValue;
    maxSpeed = maxSpeedValue;
}

engine::Vector3 PlayerMovementController::GetMoveDirection() const {
    // Before the first move, or with no input, the facing is used; normalising a zero vector would
    // give NaN.
    if (glm::dot(moveMotor, moveMotor) < 1e-10f) {
        return transform().forward();
    }
    return glm::normalize(moveMotor);
}

// Snaps to the camera's yaw in one call, without the easing of turn(), and takes the offset from
// the caller rather than from config. The stored movement is turned by the same yaw so both agree.
void PlayerMovementController::RotateFollowCamera(float offsetCam) {
    const engine::Transform* camera = cameraTransform();
    const float yaw = (camera ? MovementMath::YawDegrees(camera->localRotation()) : 0.0f) + offsetCam;
    transform().setLocalRotation(glm::angleAxis(glm::radians(yaw), engine::kUp));
    const engine::Vector3 turned = MovementMath::TurnStick(currentInput, yaw);
    currentMovement.x = turned.x;
    currentMovement.z = turned.z;
}

// A throw or a clipping rig returns early, leaving moveSpeed and IsRunning as they were.
bool PlayerMovementController::CheckRunning() {
    const PlayerControl* hub = player.get();
    const PlayerItemHandler* items = hub ? hub->itemHandler() : nullptr;
    const auto* rig = hub ? hub->AnimationRigging.get() : nullptr;
    const bool clipping = rig && rig->IsClipping;
    if ((items && items->IsThrowingItem) || clipping) {
        return false;
    }
    if (CanRunImmediately) {
        moveSpeed = maxSpeed;
    } else {
        const float t = std::clamp(static_cast<float>(engine().time().deltaTime) * moveVelocity, 0.0f, 1.0f);
        // Closes a share of the gap each call: from 2 toward 7 at rate 1.2, a 0.02 s frame adds 5
        // x 0.024 = 0.12. Called every frame, it passes the default run speed of 4 after roughly
        // 0.43 s.
        moveSpeed += (maxSpeed - moveSpeed) * t;
    }
    IsRunning = moveSpeed >= runSpeed;
    return IsRunning && !clipping;
}

} // namespace game
