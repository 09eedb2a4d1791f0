#include "engine/camera/orbit_camera.h"

namespace engine {

void OrbitCamera::updateState(double deltaTime, bool live) {
    if (live) {
        horizontalAxis.update(deltaTime);
        verticalAxis.update(deltaTime);
    }
    GameObject* target = follow.get();
    if (!target) {
        return;
    }
    GameObject* aim = lookAt.get() ? lookAt.get() : target;
    const CameraPose p = orbitPose(rig, target->transform().position(), aim->transform().position(),
                                   horizontalAxis.value, verticalAxis.value);
    transform().setPositionAndRotation(p.position, p.rotation);
}

CameraPose OrbitCamera::pose() const {
    return {transform().position(), transform().rotation()};
}

} // namespace engine
