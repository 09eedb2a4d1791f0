/*
 * Moves a content box behind a viewport by changing its anchoredPosition, and keeps scroll bars
 * and listeners in step. Wheel steps and normalised positions become offsets for moveContent(),
 * while a drag writes the position itself; both end in refresh(), which clamps, updates the bars
 * and then raises onValueChanged. A bar moved by the user comes back through the callback made in
 * listen(). Positions are measured afresh from the two boxes, so a layout change shows up at the
 * next refresh().
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

#include <algorithm>

namespace engine {

// The bars, their connections, the onValueChanged subscribers and any drag under way are not
// copied, so a copy needs its own bars set.
ScrollRect::ScrollRect(const ScrollRect& other)
    : CloneableComponent(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal),
      vertical(other.vertical), movementType(other.movementType), scrollSensitivity(other.scrollSensitivity) {}

// Can be null when no viewport is set and this object has no RectTransform, so callers check the
// result.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) {
        return v;
    }
    return gameObject().getComponent<RectTransform>();
}

void ScrollRect::setContent(RectTransform* newContent) {
    content = newContent;
    // The recorded start position belongs to the old content; carrying the drag on would throw the
    // new content to it.
    dragging_ = false;
    refresh();
}

void ScrollRect::listen(Scrollbar* bar, bool verticalBar) {
    Connection& slot = verticalBar ? verticalListen_ : horizontalListen_;
    // The old bar is let go first, so it can no longer move the content; a null bar just detaches.
    slot.disconnect();
    (verticalBar ? verticalBar_ : horizontalBar_) = bar;
    if (!bar) {
        return;
    }
    // The callback holds a weak reference because the bar may outlive this object.
    Weak<ScrollRect> self(this);
    slot = bar->onValueChanged.subscribe([self, verticalBar](float v) {
        if (self && !self->updatingBars_) {
            verticalBar ? self->setVerticalNormalizedPosition(v) : self->setHorizontalNormalizedPosition(v);
        }
    });
    // Gives the new bar its handle size and value at once.
    refresh();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    listen(bar, false);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    listen(bar, true);
}

// Returns false and leaves both boxes untouched when the content or the viewport is missing.
bool ScrollRect::bounds(Rect& view, Rect& contentBox) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) {
        return false;
    }
    // Boxes are laid out in the canvas's frame, whoever their parents are.
    view = v->localRect();
    contentBox = c->localRect();
    return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view;
    Rect box;
    if (!bounds(view, box)) {
        return 0.0f;
    }
    const float hidden = box.width - view.width;
    // With nothing hidden the division below has no meaning, so the answer is 0 or 1 by which side
    // the content lies on.
    if (hidden <= 0.0f) {
        return view.x > box.x ? 1.0f : 0.0f;
    }
    // A view at x 0 over a 300 wide content at x -50, with 100 visible, gives 50 / 200 = 0.25.
    return (view.x - box.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view;
    Rect box;
    if (!bounds(view, box)) {
        return 0.0f;
    }
    // How far the content's bottom lies below the viewport's: 0 at the bottom, the hidden height at the top.
    const float below = (box.y + box.height) - (view.y + view.height);
    const float hidden = box.height - view.height;
    if (hidden <= 0.0f) {
        return below > 0.0f ? 1.0f : 0.0f;
    }
    return below / hidden;
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    Rect view;
    Rect box;
    if (!bounds(view, box)) {
        return;
    }
    const float hidden = box.width - view.width;
    const float x = view.x - std::clamp(value, 0.0f, 1.0f) * hidden;
    moveContent({x - box.x, 0.0f});
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    Rect view;
    Rect box;
    if (!bounds(view, box)) {
        return;
    }
    const float hidden = box.height - view.height;
    // For a view 100 high at y 0 and a content 300 high, value 1 gives y 0 (tops aligned) and
    // value 0 gives -200 (bottoms aligned).
    const float y = view.y + view.height + std::clamp(value, 0.0f, 1.0f) * hidden - box.height;
    moveContent({0.0f, y - box.y});
}

// The axes move one after the other, each with its own refresh(), so listeners may first hear the
// new x with the old y.
void ScrollRect::setNormalizedPosition(Vector2 position) {
    setHorizontalNormalizedPosition(position.x);
    setVerticalNormalizedPosition(position.y);
}

void ScrollRect::moveContent(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) {
        return;
    }
    c->anchoredPosition += delta;
    refresh();
}

// An axis that is switched off gets no correction.
void ScrollRect::clampContent() {
    Rect view;
    Rect box;
    if (movementType != MovementType::Clamped || !bounds(view, box)) {
        return;
    }
    auto offset = [](float lo, float size, float viewLo, float viewSize) {
        if (size <= viewSize) {
            return viewLo - lo; // a short content sits at the start edge
        }
        if (lo > viewLo) {
            return viewLo - lo;
        }
        // A content of 300 at -250 ends at 50 in a view of 0 to 100, so it is moved by 50 to close
        // the gap at the end.
        if (lo + size < viewLo + viewSize) {
            return viewLo + viewSize - (lo + size);
        }
        return 0.0f;
    };
    const Vector2 fix{horizontal ? offset(box.x, box.width, view.x, view.width) : 0.0f,
                      vertical ? offset(box.y, box.height, view.y, view.height) : 0.0f};
    if (fix != Vector2{0.0f}) {
        content->anchoredPosition += fix;
    }
}

void ScrollRect::scroll(Vector2 wheelSteps) {
    // Wheel up shows what lies above: the content moves down.
    Vector2 delta{-wheelSteps.x * scrollSensitivity, wheelSteps.y * scrollSensitivity};
    if (!horizontal) {
        delta.x = 0.0f;
    }
    if (!vertical) {
        delta.y = 0.0f;
    }
    moveContent(delta);
}

void ScrollRect::refresh() {
    // Clamping comes first so that the bars and listeners get the corrected position.
    clampContent();
    Rect view;
    Rect box;
    const bool known = bounds(view, box);
    const Vector2 position = normalizedPosition();
    updatingBars_ = true;
    if (Scrollbar* bar = horizontalBar_.get(); bar && known) {
        // The handle's share is the visible part: 100 of 400 gives 0.25. An empty content gives a
        // full handle.
        bar->setSize(box.width > 0.0f ? std::clamp(view.width / box.width, 0.0f, 1.0f) : 1.0f);
        bar->setValueWithoutNotify(position.x);
    }
    if (Scrollbar* bar = verticalBar_.get(); bar && known) {
        bar->setSize(box.height > 0.0f ? std::clamp(view.height / box.height, 0.0f, 1.0f) : 1.0f);
        bar->setValueWithoutNotify(position.y);
    }
    updatingBars_ = false;
    if (known && position != lastReported_) {
        // Stored before raising, so a listener that scrolls again and re-enters refresh() is
        // compared with this position, not the older one.
        lastReported_ = position;
        onValueChanged.raise(position);
    }
}

void ScrollRect::onBeginDrag(const PointerEventData& event) {
    RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) {
        return;
    }
    // Starts from where the pointer was before this event's movement, so the onDrag() call below
    // applies that movement too.
    const auto at = screenPointToLocalPoint(*v, event.position - event.delta);
    if (!at) {
        return;
    }
    dragging_ = true;
    dragStartPointer_ = *at;
    dragStartContent_ = c->anchoredPosition;
    onDrag(event);
}

void ScrollRect::onDrag(const PointerEventData& event) {
    RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!dragging_ || !c || !v) {
        return;
    }
    const auto at = screenPointToLocalPoint(*v, event.position);
    if (!at) {
        return;
    }
    Vector2 moved = *at - dragStartPointer_;
    if (!horizontal) {
        moved.x = 0.0f;
    }
    if (!vertical) {
        moved.y = 0.0f;
    }
    // Measured from the drag's start, not added to the current position: distance dragged past a
    // clamped edge is not lost, and the content stays put until the pointer comes back over it.
    c->anchoredPosition = dragStartContent_ + moved;
    refresh();
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

} // namespace engine
