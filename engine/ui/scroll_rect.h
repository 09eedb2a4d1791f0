#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A viewport onto a content box that is dragged along the enabled axes. The normalised position runs from 0 to 1
// on each axis: horizontally 0 shows the content's left edge and 1 its right edge, vertically 1 shows its top and
// 0 its bottom. Clamped movement keeps the content covering the viewport (content smaller than the viewport stays
// at its top left); unrestricted movement lets it go anywhere. The content can be swapped at any time: the position
// is then the new content's. The viewport is the scroll rect's own box unless another is set; give it (or this
// object) a RectMask2D to hide what lies outside. Scroll bars follow the position and move it when dragged.
class ScrollRect : public CloneableComponent<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Weak<RectTransform> content;
    Weak<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Canvas units moved per wheel step.
    float scrollSensitivity = 20.0f;

    // Raised with the normalised position whenever it changes (checked after each frame's updates and after every
    // move through this component).
    Event<Vector2> onValueChanged;

    void setContent(RectTransform* newContent);
    void setHorizontalScrollbar(Scrollbar* bar);
    void setVerticalScrollbar(Scrollbar* bar);
    Scrollbar* horizontalScrollbar() const { return horizontalBar_.get(); }
    Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    void setVerticalNormalizedPosition(float value);
    // Moves the content by a wheel's steps (positive y scrolls towards the top, positive x towards the right).
    void scroll(Vector2 wheelSteps);
    bool isDragging() const { return dragging_; }
    // The viewport's box, or this object's when none is set.
    RectTransform* viewRect() const;

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;
    void onScroll(const PointerEventData& event) override { scroll(event.delta); }

protected:
    void lateUpdate() override { refresh(); }

private:
    // The content's and the viewport's boxes in the canvas's layout units.
    bool bounds(Rect& view, Rect& contentBox) const;
    void moveContent(Vector2 delta);
    void clampContent();
    void refresh();
    void listen(Scrollbar* bar, bool verticalBar);

    Weak<Scrollbar> horizontalBar_;
    Weak<Scrollbar> verticalBar_;
    Connection horizontalListen_;
    Connection verticalListen_;
    bool dragging_ = false;
    Vector2 dragStartContent_{0.0f};
    Vector2 dragStartPointer_{0.0f};
    Vector2 lastReported_{-1.0f};
    bool updatingBars_ = false;
};

} // namespace engine
