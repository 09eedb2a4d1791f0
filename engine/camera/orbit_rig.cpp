/*
 * Turns two axis values into a camera pose: the vertical value blends a ring, the heading places
 * the camera on that ring around the follow point, and the rotation then faces the look-at point.
 */
#include "engine/camera/orbit_rig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

float CameraAxis::constrained(float v) const {
    if (!wrap) {
        return std::clamp(v, minValue, maxValue);
    }
    const float span = maxValue - minValue;
    if (span <= 0.0f) {
        return minValue;
    }
    // fmod keeps the sign of its dividend, so a value below the minimum needs one span added.
    // Within [-180, 180), -190 gives -10, then 350, and comes back as 170.
    float wrapped = std::fmod(v - minValue, span);
    if (wrapped < 0.0f) {
        wrapped += span;
    }
    return minValue + wrapped;
}

void CameraAxis::update(double deltaTime) {
    value = constrained(value + static_cast<float>(inputValue * maxSpeed * deltaTime));
}

OrbitRing ringAt(const OrbitRig& rig, float vertical) {
    const float v = std::clamp(vertical, 0.0f, 1.0f);
    auto mix = [](const OrbitRing& a, const OrbitRing& b, float t) {
        return OrbitRing{a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
    };
    // Each half of the range is stretched to 0..1. With the default rig, 0.75 is halfway from
    // middle to top: height 3.5, radius 2.375.
    return v < 0.5f ? mix(rig.bottom, rig.middle, v * 2.0f) : mix(rig.middle, rig.top, (v - 0.5f) * 2.0f);
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) {
        return identityRotation();
    }
    const Vector3 z = glm::normalize(forward);
    Vector3 x = glm::cross(up, z);
    // With forward parallel to up the cross product vanishes and cannot be normalized, so world
    // right stands in.
    x = glm::length(x) < 1e-6f ? kRight : glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

CameraPose orbitPose(const OrbitRig& rig, const Vector3& follow, const Vector3& lookAt, float headingDegrees,
                     float vertical) {
    const OrbitRing ring = ringAt(rig, vertical);
    const float heading = glm::radians(headingDegrees);
    const Vector3 horizontalForward{std::sin(heading), 0.0f, std::cos(heading)};
    CameraPose pose;
    pose.position = follow - horizontalForward * ring.radius + kUp * ring.height;
    const Vector3 toTarget = lookAt - pose.position;
    pose.rotation = lookRotation(glm::length(toTarget) < 1e-6f ? horizontalForward : toTarget);
    return pose;
}

} // namespace engine
