#pragma once

#include <boost/describe.hpp>

namespace game {

// The player's tuning asset (resources/Player/PlayerControllerSO.json). Only offsetCam is read: the jump speed
// the states use is the movement controller's own.
struct PlayerControllerSO {
    float gravity = 9.81f;
    float walkSpeed = 2.5f;
    float initialJumpVelocity = 4.4f;
    float offsetCam = 0.0f; // degrees added to the camera's yaw when the rat turns with the camera
    float RunSpeed = 7.0f;
};
BOOST_DESCRIBE_STRUCT(PlayerControllerSO, (), (gravity, walkSpeed, initialJumpVelocity, offsetCam, RunSpeed))

} // namespace game
