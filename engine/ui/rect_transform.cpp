#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

void RectTransform::placeTopLeft(Vector2 position, Vector2 size) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {0.0f, 0.0f};
    pivot = {0.0f, 0.0f};
    sizeDelta = size;
    anchoredPosition = position;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>(true);
}

Rect RectTransform::localRect() const {
    // A root canvas's box is the screen in canvas units; anything without a parent box sits at the origin.
    const auto* ownCanvas = gameObject().getComponent<Canvas>();
    if (ownCanvas && ownCanvas->isRootCanvas()) {
        const Vector2 size = ownCanvas->size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const RectTransform* parent = parentRect();
    const Rect p = parent ? parent->localRect() : Rect{};
    const Vector2 parentSize{p.width, p.height};
    const Vector2 lo = p.min() + anchorMin * parentSize;
    const Vector2 hi = p.min() + anchorMax * parentSize;
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 anchorPoint = lo + (hi - lo) * pivot;
    const Vector2 origin = anchorPoint + anchoredPosition - size * pivot;
    return {origin.x, origin.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    const Rect r = localRect();
    const Canvas* c = canvas();
    const float scale = c ? c->rootCanvas().scaleFactor() : 1.0f;
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

} // namespace engine
