#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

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

Rect RectTransform::scaledRect() const {
    // Each box's scale shrinks or grows it and everything under it about its own pivot. Boxes are laid out
    // unscaled in one frame (the canvas's), so the scales apply one after another from this box outwards.
    Rect r = localRect();
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) {
        const auto* ownCanvas = rt->gameObject().getComponent<Canvas>();
        if (ownCanvas && ownCanvas->isRootCanvas()) {
            break;
        }
        const Vector3& s = rt->transform().localScale();
        if (s.x == 1.0f && s.y == 1.0f) {
            continue;
        }
        const Rect box = rt->localRect();
        const Vector2 around = box.min() + Vector2{box.width, box.height} * rt->pivot;
        const Vector2 lo = around + (r.min() - around) * Vector2{s.x, s.y};
        const Vector2 hi = around + (r.max() - around) * Vector2{s.x, s.y};
        r = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    }
    return r;
}

Rect RectTransform::screenRect() const {
    const Rect r = scaledRect();
    const Canvas* c = canvas();
    const float scale = c ? c->rootCanvas().scaleFactor() : 1.0f;
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

} // namespace engine
