/*
 * Maps the pointer's horizontal place on the rect to a fraction, then to a value in the range;
 * setValue() is where it is limited, stored and reported.
 */
#include "engine/ui/slider.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float value) {
    // std::clamp needs its bounds in order, and minValue may be the larger one: from 10 to 0, a
    // fraction of 0.25 gives 7.5.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        v = std::round(v);
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    onValueChanged.raise(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as 0.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) {
        setFromPointer(event.position);
    }
}

void Slider::onBeginDrag(const PointerEventData&) {}

void Slider::onDrag(const PointerEventData& event) {
    if (isInteractable()) {
        setFromPointer(event.position);
    }
}

void Slider::setFromPointer(Vector2 screenPosition) {
    const auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) {
        return;
    }
    const Rect r = rt->screenRect();
    if (r.width > 0.0f) {
        setNormalizedValue((screenPosition.x - r.x) / r.width);
    }
}

} // namespace engine
