#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

#include <string>

namespace engine {

// A sprite in the world: a flat picture facing the object's -z, `size` units across, tinted by `color`. The sprite
// is named by its asset key (as UI images name theirs); the window draws it as a quad of the colour.
class SpriteRenderer : public CloneableComponent<SpriteRenderer, Renderer> {
public:
    std::string spriteKey;
    Color color = Color::white();
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
};

} // namespace engine
