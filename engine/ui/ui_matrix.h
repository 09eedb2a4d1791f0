#pragma once

#include "engine/core/math.h"

#include <cmath>
#include <optional>

namespace engine {

// A 2D affine map of UI points: p' = (a x + c y + tx, b x + d y + ty). UI coordinates have y downwards, so a
// positive angle turns counter-clockwise on screen, as a rotation about the screen's normal towards the viewer.
struct UiMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static UiMatrix translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static UiMatrix scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    static UiMatrix rotation(float radians) {
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs, -sn, sn, cs, 0.0f, 0.0f};
    }
    // Scales, then turns, about a point.
    static UiMatrix about(Vector2 point, float radians, Vector2 s) {
        return translation(point) * rotation(radians) * scale(s) * translation(-point);
    }

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The map undone; nothing when it flattens the plane (a scale of zero).
    std::optional<UiMatrix> inverse() const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) {
            return std::nullopt;
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return UiMatrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The angle the x axis is turned by, in radians (counter-clockwise on screen).
    float angle() const { return std::atan2(-b, a); }
    bool isAxisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }

    // This map after `o`: (m * o).apply(p) == m.apply(o.apply(p)).
    friend UiMatrix operator*(const UiMatrix& m, const UiMatrix& o) {
        return {m.a * o.a + m.c * o.b, m.b * o.a + m.d * o.b,          m.a * o.c + m.c * o.d,
                m.b * o.c + m.d * o.d, m.a * o.tx + m.c * o.ty + m.tx, m.b * o.tx + m.d * o.ty + m.ty};
    }
};

} // namespace engine
