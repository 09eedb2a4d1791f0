#pragma once

#include "engine/events/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A value between minValue and maxValue, set by pressing or dragging along its rect from left to right.
class Slider : public CloneableComponent<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other)
        : CloneableComponent(other), minValue(other.minValue), maxValue(other.maxValue),
          wholeNumbers(other.wholeNumbers), value_(other.value_) {}

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); raises onValueChanged only on a change.
    void setValue(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    Event<float> onValueChanged;

    void onPointerDown(const PointerEventData& event) override;
    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

private:
    void setFromPointer(Vector2 screenPosition);
    float value_ = 0.0f;
};

} // namespace engine
