#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/rect.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

// A bar with a handle that marks a value from 0 to 1 along one direction; `size` is the handle's share of the bar.
// Pressing or dragging moves the handle's centre to the pointer. A handle rect, when set, is placed over the
// part of the bar the handle covers; without one the window draws the handle itself.
class Scrollbar : public CloneableComponent<Scrollbar, Selectable>, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other)
        : CloneableComponent(other), direction(other.direction), handleRect(other.handleRect), value_(other.value_),
          size_(other.size_) {}

    Direction direction = Direction::LeftToRight;
    Weak<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged only on a change.
    void setValue(float value);
    // Sets the value without raising onValueChanged (for whoever the bar reports to).
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    void setSize(float size);
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    // The handle's part of the bar, as fractions of the bar's box from its top left (x, y, width, height).
    Rect handleArea() const;

    Event<float> onValueChanged;

    void onPointerDown(const PointerEventData& event) override;
    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

private:
    void setFromPointer(Vector2 screenPosition);
    void placeHandle();
    float value_ = 0.0f;
    float size_ = 0.2f;
};

} // namespace engine
