#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle in UI coordinates: origin at the top left, x to the right, y downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on the far edges, so two touching rects never both contain a point.
    bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
