#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_matrix.h"

#include <array>
#include <optional>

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
    // The same, for a parent box already known (a layout group places many children in one box). Not for a root
    // canvas, whose box is the screen.
    Rect localRectIn(const Rect& parentBox) const;
    // The box about its own pivot: the pivot at (0, 0), as local points are given (see screenPointToLocalPoint).
    Rect rect() const;
    // The turn of this box about its pivot in radians, counter-clockwise on screen: the transform's rotation about
    // the z axis. Rotation and scale act on what is drawn and hit, never on layout.
    float localRotationZ() const;
    void setLocalRotationZ(float radians);
    // Maps this box's layout (localRect's frame) to the canvas's units as drawn: this box's and then each parent's
    // scale and rotation about its own pivot, up to the root canvas.
    UiMatrix drawMatrix() const;
    // The same, on to screen pixels.
    UiMatrix screenMatrix() const;
    // The bounds of the box in the canvas's units as drawn. Layout ignores scale and rotation, as the scale of a
    // pressed button must not move its neighbours.
    Rect scaledRect() const;
    // The bounds of the box in screen pixels, as drawn.
    Rect screenRect() const;
    // The box's corners in screen pixels as drawn: top left, top right, bottom right, bottom left.
    std::array<Vector2, 4> screenQuad() const;
    // Whether a screen point falls in the box as drawn (turned and scaled).
    bool containsScreenPoint(Vector2 screenPoint) const;
    // The canvas this object draws on: the nearest one up the parents, this object included.
    Canvas* canvas() const;
    RectTransform* parentRect() const;
};

// A screen point in a box's own frame, relative to its pivot (x right, y down, the box's units before its scale and
// rotation); nothing when the box is scaled to nothing.
std::optional<Vector2> screenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint);
// A point of the box's own frame (relative to its pivot) on the screen.
Vector2 localPointToScreenPoint(const RectTransform& rect, Vector2 localPoint);

} // namespace engine
