#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

// How each tweenable type moves from a to b at eased progress t (t may overshoot 0..1 for Back and Elastic).
namespace engine {

inline float interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 interpolate(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 interpolate(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 interpolate(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
// Rotations take the shorter way round.
inline Quaternion interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}
inline Color interpolate(const Color& a, const Color& b, float t) {
    return {interpolate(a.r, b.r, t), interpolate(a.g, b.g, t), interpolate(a.b, b.b, t), interpolate(a.a, b.a, t)};
}

} // namespace engine
