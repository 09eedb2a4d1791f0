/*
 * Finds the root canvas by walking up the parents, and derives a canvas's box from its screen size
 * and scaler.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor(Vector2 screenSize) const {
    // Zero or negative sizes have no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // A 2160x1920 screen against a 1080x1920 reference at match 0.5 gives logs 1 and 0, so the
    // result is 2^0.5, about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->getComponentInParent<Canvas>(true) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas()) {
        // Not being a root means both parent() and this search found something.
        c = c->gameObject().parent()->getComponentInParent<Canvas>(true);
    }
    return *c;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFactor(screenSize) : 1.0f;
}

Vector2 Canvas::size() const {
    return screenSize / scaleFactor();
}

} // namespace engine
