#pragma once

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/device/device.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Engine;
}

// The scene's main camera for 2D layouts. Each call does nothing when the engine has no camera.
namespace apptemplate::MainCameraUtils {

// The remembered main camera, looked up again once it is gone (or belongs to another engine).
engine::Camera* GetMainCam(engine::Engine& engine);
// Places the camera at (x, y, -10), in front of the layout's plane.
void SetCameraPosition(engine::Engine& engine, engine::Vector2 position);
void SetOrthographicSize(engine::Engine& engine, float size);
// Scaled time; the tween ends by itself when done and stops if the camera goes.
engine::Tween ZoomCamera(engine::Engine& engine, float targetSize, float duration, engine::Ease easing);
// Shows `h` world units across the screen's width and lowers the camera with the screen's height.
void AdjustOrthographicHorizontalSize(engine::Engine& engine, const engine::Device& device, float h);

} // namespace apptemplate::MainCameraUtils
