#pragma once

#include "engine/camera/camera.h"
#include "engine/camera/orbit_camera.h"
#include "engine/core/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/player/player_rat_settings.h"

#include <memory>

namespace engine {
class InputSystem;
}

namespace framework::di {
class Scope;
}

namespace game {

class PlayerControl;
class InputReader;
class SwitchCameraControl;
class FreelookCameraControl;
class SuperJoystick;
class UnitInteracter;
class RagdollController;
class PlayerSkin;

// The player's part of a world scene, as built: the rat on its spawn point, the main camera with the four orbit
// cameras around the rat, the car follow rig, the speed lines, the tutorial guide path, and the on-screen
// controls (the movement stick over the left half of the screen, the look area under it all).
struct PlayerWorld {
    engine::GameObject* rat = nullptr;
    PlayerControl* control = nullptr;
    engine::GameObject* spawnPos = nullptr;
    engine::Camera* mainCamera = nullptr;
    SwitchCameraControl* cameras = nullptr;
    FreelookCameraControl* lookArea = nullptr;
    SuperJoystick* stick = nullptr;
    UnitInteracter* interacter = nullptr;
    RagdollController* ragdoll = nullptr;
    PlayerSkin* skin = nullptr;
    std::shared_ptr<InputReader> input;
};

// The rat's layer, "Player": the ground and ceiling rays leave it out.
int PlayerLayer();

// Builds the player's objects into the scene; the scene's scope injects them (InjectPlayerWorld).
PlayerWorld BuildPlayerWorld(engine::Scene& scene, const PlayerRatSettings& settings, engine::InputSystem& input);

// Fills the player's objects in the scene from the scope: every injectable component, and the look area's bus
// (which the heads-up display hands over once it exists).
void InjectPlayerWorld(framework::di::Scope& scope, engine::Scene& scene);

// A plain lit floor with a collider, its top at y = 0: the stand-in world's and the tests' ground.
engine::GameObject& BuildFloor(engine::Scene& scene, engine::Vector3 size, engine::Vector3 centre = {0, -0.1f, 0});
// A box prop standing on the floor.
engine::GameObject& BuildBox(engine::Scene& scene, const std::string& name, engine::Vector3 size,
                             engine::Vector3 position, engine::Color color);

} // namespace game
