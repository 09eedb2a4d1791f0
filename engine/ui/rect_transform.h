#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// The box of a UI object relative to its parent's box. Anchors and pivot are fractions of the parent's box
// (0,0 the top left, 1,1 the bottom right); sizeDelta is the size beyond the anchors' span and anchoredPosition
// the pivot's offset from the anchor point. Rects are computed on demand, so re-parenting needs no refresh.
class RectTransform : public CloneableComponent<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // Stretches over the whole parent box.
    void stretchToParent();
    // Anchors at the parent's top left with the pivot there too: the form layout groups use.
    void placeTopLeft(Vector2 position, Vector2 size);

    // The box in the canvas's own units (before the scaler).
    Rect localRect() const;
    // The box in the canvas's units as drawn: localRect with this box's and its parents' scales applied (x and y;
    // rotation is not drawn). Layout ignores scale, as the scale of a pressed button must not move its neighbours.
    Rect scaledRect() const;
    // The box in screen pixels, as drawn and as pointers hit it.
    Rect screenRect() const;
    // The canvas this object draws on: the nearest one up the parents, this object included.
    Canvas* canvas() const;
    RectTransform* parentRect() const;
};

} // namespace engine
