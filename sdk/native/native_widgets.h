#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/graphic.h"
#include "services/admob/admob_types.h"

#include <optional>

namespace sdk {

// An image that shows a texture handed over by an ad network; it draws the texture's colour.
class RawImage : public engine::CloneableComponent<RawImage, engine::Image> {
public:
    std::optional<services::AdMobTexture> texture;
    void setTexture(const services::AdMobTexture& value) {
        texture = value;
        color = value.color;
    }
};

// Keeps its object's box at a width-to-height ratio, fitted inside the parent.
class AspectRatioFitter : public engine::CloneableComponent<AspectRatioFitter> {
public:
    enum class AspectMode { None, FitInParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;
};

// The clickable area the ad client checks taps against.
using BoxCollider2D = engine::BoxCollider2D;

} // namespace sdk
