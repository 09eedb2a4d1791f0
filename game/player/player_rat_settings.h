#pragma once

#include "game/player/player_controller_so.h"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

// What the rat, its cameras and its controls are set to in the world, read from resources/Player/PlayerRat.json
// (and the tuning asset from PlayerControllerSO.json); each value keeps the component's own default when absent.
struct PlayerRatSettings {
    struct Body {
        float mass = 1.0f;
        float radius = 0.2f;
        float length = 0.8f;
        std::vector<float> spawnPosition{0.0f, 0.0f, 0.0f};
        float spawnYaw = 0.0f;
    };
    struct Movement {
        float rotationFactorPerFrame = 15.0f;
        float moveVelocity = 1.2f;
        float runSpeed = 4.0f;
        float maxSpeed = 7.0f;
        float jumpSpeedMultiplier = 1.5f;
        float moveSpeed = 2.0f;
        float initialJumpVelocity = 4.4f;
    };
    struct Ground {
        float groundCheckDistance = 0.15f;
        float pointHeight = 0.05f;
        float pointSpread = 0.25f;
    };
    struct Jetpack {
        float Acceleration = 12.0f;
        float DownwardVelocityFactor = -7.5f;
        float MaxTimeFly = 30.0f;
        float HeadCheckDistance = 0.3f;
    };
    struct Attack {
        float timeBetweenAttacks = 0.5f;
    };
    struct Materials {
        float groundedFriction = 0.0f;
        float floatingFriction = 0.0f;
    };
    struct Ring {
        float height = 0.0f;
        float radius = 0.0f;
    };
    struct Cameras {
        float fieldOfView = 40.0f;
        float lookHeight = 0.3f;
        Ring top{2.2f, 1.4f};
        Ring middle{1.1f, 2.6f};
        Ring bottom{0.25f, 1.8f};
        float vehicleFieldOfView = 50.0f;
        // The legacy input axes the cameras turn with; empty: only the drag area turns them.
        std::vector<std::string> inputAxisNames{"", ""};
    };
    struct Controls {
        float movementRange = 120.0f;
        float deadZone = 0.05f;
        float lookSensitivity = 0.1f;
    };

    Body body;
    Movement movement;
    Ground ground;
    Jetpack jetpack;
    Attack attack;
    Materials materials;
    Cameras cameras;
    Controls controls;
    PlayerControllerSO controller;

    // From the built-in resources; a missing file keeps the defaults, a malformed one throws std::runtime_error
    // naming the file.
    static PlayerRatSettings Load(const engine::Resources& resources);
};

BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Body, (), (mass, radius, length, spawnPosition, spawnYaw))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Movement, (),
                      (rotationFactorPerFrame, moveVelocity, runSpeed, maxSpeed, jumpSpeedMultiplier, moveSpeed,
                       initialJumpVelocity))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Ground, (), (groundCheckDistance, pointHeight, pointSpread))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Jetpack, (),
                      (Acceleration, DownwardVelocityFactor, MaxTimeFly, HeadCheckDistance))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Attack, (), (timeBetweenAttacks))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Materials, (), (groundedFriction, floatingFriction))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Ring, (), (height, radius))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Cameras, (),
                      (fieldOfView, lookHeight, top, middle, bottom, vehicleFieldOfView, inputAxisNames))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings::Controls, (), (movementRange, deadZone, lookSensitivity))
BOOST_DESCRIBE_STRUCT(PlayerRatSettings, (), (body, movement, ground, jetpack, attack, materials, cameras, controls))

} // namespace game
