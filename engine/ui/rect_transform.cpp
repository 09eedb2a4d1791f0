/*
 * Computes UI boxes in two stages. Layout comes first: localRect climbs to the root canvas or the
 * topmost box and resolves anchors, pivot and offsets against each parent's box on the way back.
 * Scale and rotation are then gathered into a matrix by drawMatrix, and screenMatrix adds the
 * canvas scale for screen bounds, hit tests and point conversion. No result is cached, so each
 * query walks the parents again.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The pivot is left as it is: with both offsets zero the box matches its parent whatever the
// pivot.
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
    return localRectIn(parent ? parent->localRect() : Rect{});
}

// With a parent 200 wide at x 0, anchors 0 and 1, pivot 0.5 and a sizeDelta of -20, the size is
// 180, the anchor point 100 and the origin 100 - 90 = 10, which leaves a margin of 10 on both
// sides.
Rect RectTransform::localRectIn(const Rect& p) const {
    const Vector2 parentSize{p.width, p.height};
    const Vector2 lo = p.min() + anchorMin * parentSize;
    const Vector2 hi = p.min() + anchorMax * parentSize;
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 anchorPoint = lo + (hi - lo) * pivot;
    const Vector2 origin = anchorPoint + anchoredPosition - size * pivot;
    return {origin.x, origin.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const Rect r = localRect();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

float RectTransform::localRotationZ() const {
    return glm::roll(transform().localRotation());
}

void RectTransform::setLocalRotationZ(float radians) {
    transform().setLocalRotation(glm::angleAxis(radians, Vector3{0.0f, 0.0f, 1.0f}));
}

UiMatrix RectTransform::drawMatrix() const {
    // Each box scales and turns itself and everything under it about its own pivot. Boxes are laid out in one
    // frame (the canvas's), so the maps apply one after another from this box outwards.
    UiMatrix m;
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) {
        const auto* ownCanvas = rt->gameObject().getComponent<Canvas>();
        if (ownCanvas && ownCanvas->isRootCanvas()) {
            break;
        }
        const Vector3& s = rt->transform().localScale();
        const float angle = rt->localRotationZ();
        // Skipping a box that changes nothing saves its localRect call, which would climb the
        // parents again.
        if (s.x == 1.0f && s.y == 1.0f && angle == 0.0f) {
            continue;
        }
        const Rect box = rt->localRect();
        const Vector2 around = box.min() + Vector2{box.width, box.height} * rt->pivot;
        // Multiplying on the left makes each parent's map act after those of the boxes inside it.
        m = UiMatrix::about(around, angle, {s.x, s.y}) * m;
    }
    return m;
}

UiMatrix RectTransform::screenMatrix() const {
    const Canvas* c = canvas();
    // Without a canvas, one unit counts as one pixel.
    const float scale = c ? c->rootCanvas().scaleFactor() : 1.0f;
    return UiMatrix::scale({scale, scale}) * drawMatrix();
}

namespace {

std::array<Vector2, 4> corners(const Rect& r, const UiMatrix& m) {
    return {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
}

// A turned box gets larger bounds: a 100 by 100 square turned by 45 degrees measures about 141 on
// each side.
Rect bounds(const std::array<Vector2, 4>& q) {
    Vector2 lo = q[0];
    Vector2 hi = q[0];
    for (const Vector2& p : q) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

Rect RectTransform::scaledRect() const {
    return bounds(corners(localRect(), drawMatrix()));
}

Rect RectTransform::screenRect() const {
    return bounds(screenQuad());
}

std::array<Vector2, 4> RectTransform::screenQuad() const {
    return corners(localRect(), screenMatrix());
}

// The point is taken back into layout space instead of being tested against the screen bounds, so
// the empty corners around a turned box don't count as hits. A box whose matrix has no inverse
// contains no point.
bool RectTransform::containsScreenPoint(Vector2 screenPoint) const {
    const auto inverse = screenMatrix().inverse();
    return inverse && localRect().contains(inverse->apply(screenPoint));
}

std::optional<Vector2> screenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint) {
    const auto inverse = rect.screenMatrix().inverse();
    if (!inverse) {
        return std::nullopt;
    }
    const Rect box = rect.localRect();
    return inverse->apply(screenPoint) - (box.min() + Vector2{box.width, box.height} * rect.pivot);
}

// Undoes screenPointToLocalPoint: the pivot's place is added before the matrix, where the other
// subtracts it after the inverse.
Vector2 localPointToScreenPoint(const RectTransform& rect, Vector2 localPoint) {
    const Rect box = rect.localRect();
    return rect.screenMatrix().apply(localPoint + box.min() + Vector2{box.width, box.height} * rect.pivot);
}

} // namespace engine
