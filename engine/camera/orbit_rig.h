#pragma once

#include "engine/core/math.h"

#include <string>

namespace engine {

// One ring of an orbit: its height above the follow target and its radius, in metres.
struct OrbitRing {
    float height = 0.0f;
    float radius = 0.0f;
};

// Three rings an orbit camera moves between: the vertical axis goes from the bottom ring (0) through the middle
// (0.5) to the top (1), linearly between neighbours.
struct OrbitRig {
    OrbitRing top{4.5f, 1.75f};
    OrbitRing middle{2.5f, 3.0f};
    OrbitRing bottom{0.4f, 1.3f};
};

struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation = identityRotation();
};

// An input-driven axis: each step its value moves by inputValue × maxSpeed × dt. The horizontal orbit axis wraps
// within [-180, 180) degrees; the vertical one stays within [0, 1]. While the axis has an input axis name (a named
// axis of the legacy input: "Mouse X", "Mouse Y") the live camera reads inputValue from that axis each frame;
// with an empty name inputValue is left to whoever drives the axis (a drag area).
struct CameraAxis {
    float value = 0.0f;
    float maxSpeed = 0.0f;
    float inputValue = 0.0f;
    std::string inputAxisName;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wrap = false;

    static CameraAxis horizontal() { return {0.0f, 300.0f, 0.0f, "Mouse X", -180.0f, 180.0f, true}; }
    static CameraAxis vertical() { return {0.5f, 2.0f, 0.0f, "Mouse Y", 0.0f, 1.0f, false}; }

    void update(double deltaTime);
    // The value brought into range (wrapped or clamped).
    float constrained(float v) const;
};

OrbitRing ringAt(const OrbitRig& rig, float vertical);
// The rotation whose forward (+z) points along `forward`, with world up kept up.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = kUp);
// Heading 0 puts the camera behind the follow target (toward -z) looking along +z; heading 90 looks along +x.
// The camera looks at `lookAt` (the follow target when the same point).
CameraPose orbitPose(const OrbitRig& rig, const Vector3& follow, const Vector3& lookAt, float headingDegrees,
                     float vertical);

} // namespace engine
