#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/player/player_controller_so.h"

#include <memory>

namespace game {

class PlayerControl;

// Moves the rat's body relative to the camera: the stick's direction turned by the camera's yaw, a smooth turn
// toward it, and the horizontal velocity set each step from the move speed, the airborne factor, the stick's pull
// and a per-axis cap.
class PlayerMovementController : public engine::Component {
public:
    engine::Weak<engine::GameObject> body;
    std::shared_ptr<const PlayerControllerSO> config;
    engine::Weak<PlayerControl> player;
    float rotationFactorPerFrame = 15.0f;
    float moveVelocity = 1.2f;
    float runSpeed = 4.0f;
    float maxSpeed = 7.0f;
    float jumpSpeedMultiplier = 1.5f;
    engine::Vector2 currentInput{0.0f};
    engine::Vector3 currentMovement{0.0f};
    engine::Vector3 appliedMovement{0.0f};
    engine::Vector3 moveMotor{0.0f};
    float moveSpeed = 2.0f;
    float initialJumpVelocity = 4.4f;
    bool CanRunImmediately = false;
    bool IsRunning = false;
    bool isMovementPressed = false;
    bool isJumping = false;
    bool canMove = true;
    bool canControl = true;
    engine::Quaternion lastValidRotation = engine::identityRotation();
    // On a phone the speed follows how far the on-screen stick is pulled.
    bool isMobilePlatform = true;
    // The stick value came from the keyboard (a stick pulled all the way); set by the hub from its reader.
    bool isKeyboardMove = false;

    void HandleMoveInput(engine::Vector2 direction);
    void TickUpdate();
    void Stop();
    void ResetInput();
    void SetControl(bool control);
    void SetMovement(float moveSpeedValue, float maxSpeedValue);
    engine::Vector3 GetMoveDirection() const;
    void RotateFollowCamera(float offsetCam);
    bool CheckRunning();

    bool IsMovementPressed() const { return isMovementPressed; }
    float MaxSpeed() const { return maxSpeed; }
    float MoveSpeed() const { return moveSpeed; }

    // The speed factor of this step: the stick's pull on a phone (the keyboard counts as a full pull), else 1.
    float PullFactor() const;

private:
    const engine::Transform* cameraTransform() const;
    void turn();
    void move();
};

namespace MovementMath {
// The vector's horizontal part, normalised; zero when shorter than 1e-5.
engine::Vector3 FlatNormalized(engine::Vector3 v);
// The yaw of a rotation in degrees (0 looks along +z, 90 along +x).
float YawDegrees(const engine::Quaternion& rotation);
// The stick vector (x sideways, y forward) turned about the vertical axis by the yaw; not normalised.
engine::Vector3 TurnStick(engine::Vector2 stick, float yawDegrees);
// Normalised linear interpolation between two rotations (the shorter way).
engine::Quaternion Nlerp(const engine::Quaternion& from, const engine::Quaternion& to, float t);
} // namespace MovementMath

} // namespace game
