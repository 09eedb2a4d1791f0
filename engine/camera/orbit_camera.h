#pragma once

#include "engine/camera/orbit_rig.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

// A virtual camera orbiting its follow target. It does not render: the camera brain puts the real camera at
// the pose of the live virtual camera, the one of highest priority among those active and enabled.
// With a follow target its own transform is set to its pose each frame; without one it stays where it is.
class OrbitCamera : public CloneableComponent<OrbitCamera> {
public:
    int priority = 10;
    CameraAxis horizontalAxis = CameraAxis::horizontal();
    CameraAxis verticalAxis = CameraAxis::vertical();
    OrbitRig rig;
    Weak<GameObject> follow;
    Weak<GameObject> lookAt; // the follow target when empty
    float fieldOfView = 40.0f;

    // Moves the axes by their input (only the live camera does: from their named input axes, where they have
    // names) and places the camera.
    void updateState(double deltaTime, bool live);
    CameraPose pose() const;

private:
    std::string reportedHorizontal_;
    std::string reportedVertical_;
};

} // namespace engine
