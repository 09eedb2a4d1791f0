#pragma once

#include "engine/scene/component.h"

namespace engine {

// The lens of a real camera; its object's transform is where it looks from.
class Camera : public CloneableComponent<Camera> {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units, when orthographic
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

} // namespace engine
