#pragma once

#include "engine/camera/camera.h"
#include "engine/core/math.h"

namespace engine {

class Engine;

// A camera draws over the whole screen, so its pixel size is the screen's. Screen points are in pixels from the
// bottom left, y up; their z is the distance in front of the camera.
Vector3 screenToWorldPoint(const Camera& camera, Vector3 screenPoint, Vector2 pixelSize);

// The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
Camera* findMainCamera(Engine& engine);

} // namespace engine
