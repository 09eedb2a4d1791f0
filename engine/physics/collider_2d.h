#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

// Flat shapes kept for layout and tap tests, in the object's local plane. There is no 2D simulation: nothing
// moves these or reports contacts with them.

// An axis-aligned box around the object's position plus offset.
class BoxCollider2D : public CloneableComponent<BoxCollider2D> {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
};

// An open chain of line segments through its points (a closed loop repeats its first point at the end).
class EdgeCollider2D : public CloneableComponent<EdgeCollider2D> {
public:
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace engine
