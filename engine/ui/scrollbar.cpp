/*
 * Turns pointer positions into a value from 0 to 1 and lays the handle out to match. Presses and
 * drags go through setFromPointer() to setValue(), which notifies listeners; an owner that only
 * mirrors its state uses setValueWithoutNotify(), which avoids a feedback loop.
 */
#include "engine/ui/scrollbar.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

void Scrollbar::setValue(float value) {
    // Clamped before comparing, so 1.5 on a bar already at 1 raises nothing.
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v == value_) {
        return;
    }
    setValueWithoutNotify(v);
    onValueChanged.raise(v);
}

void Scrollbar::setValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    placeHandle();
}

void Scrollbar::setSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    placeHandle();
}

// With size 0.2 and value 0.5 the start is 0.4, so the handle covers 0.4 to 0.6. The reversed
// directions measure that start from the far end.
Rect Scrollbar::handleArea() const {
    // The handle's start edge travels over the part of the bar it does not cover.
    const float start = (1.0f - size_) * value_;
    switch (direction) {
    case Direction::LeftToRight:
        return {start, 0.0f, size_, 1.0f};
    case Direction::RightToLeft:
        return {1.0f - start - size_, 0.0f, size_, 1.0f};
    case Direction::BottomToTop:
        return {0.0f, 1.0f - start - size_, 1.0f, size_};
    case Direction::TopToBottom:
        return {0.0f, start, 1.0f, size_};
    }
    return {};
}

void Scrollbar::placeHandle() {
    RectTransform* handle = handleRect.get();
    if (!handle) {
        return;
    }
    const Rect area = handleArea();
    handle->anchorMin = area.min();
    handle->anchorMax = area.max();
    handle->sizeDelta = {0.0f, 0.0f};
    handle->anchoredPosition = {0.0f, 0.0f};
}

void Scrollbar::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) {
        setFromPointer(event.position);
    }
}

// Nothing to record: each drag event works from the pointer's own position.
void Scrollbar::onBeginDrag(const PointerEventData&) {}

void Scrollbar::onDrag(const PointerEventData& event) {
    if (isInteractable()) {
        setFromPointer(event.position);
    }
}

void Scrollbar::setFromPointer(Vector2 screenPosition) {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) {
        return;
    }
    const auto local = screenPointToLocalPoint(*rt, screenPosition);
    if (!local) {
        return;
    }
    const Rect box = rt->rect();
    const float length = vertical() ? box.height : box.width;
    // A handle that fills the bar has no room to travel, and 1 - size_ would be a zero divisor
    // below.
    if (length <= 0.0f || size_ >= 1.0f) {
        return;
    }
    const float along = (vertical() ? local->y - box.y : local->x - box.x) / length;
    // The handle's centre goes under the pointer.
    float t = (along - size_ * 0.5f) / (1.0f - size_);
    if (direction == Direction::RightToLeft || direction == Direction::BottomToTop) {
        t = 1.0f - t;
    }
    // Near the ends t leaves 0..1 (size 0.2 and along 0.05 give -0.0625); setValue() clamps it.
    setValue(t);
}

} // namespace engine
