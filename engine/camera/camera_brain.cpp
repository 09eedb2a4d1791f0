/*
 * On each late update, picks the live orbit camera, updates the enabled ones and copies the live
 * pose and field of view to this object.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void CameraBrain::onEnable() {
    hook_ = engine().addPhaseHook(FramePhase::LateUpdate, [this] { updateCameras(); });
}

void CameraBrain::onDisable() {
    hook_.disconnect();
}

OrbitCamera* CameraBrain::chooseLive(const std::vector<OrbitCamera*>& cameras) const {
    OrbitCamera* best = nullptr;
    for (OrbitCamera* c : cameras) {
        if (!best || c->priority > best->priority) {
            best = c;
        }
    }
    OrbitCamera* current = live_.get();
    // On equal priority the camera already live stays, whatever order the search returns, provided
    // it is still in the list of enabled ones.
    if (best && current && current != best && current->priority == best->priority &&
        std::find(cameras.begin(), cameras.end(), current) != cameras.end()) {
        return current;
    }
    return best;
}

void CameraBrain::updateCameras() {
    std::vector<OrbitCamera*> cameras = engine().scenes().findObjectsOfType<OrbitCamera>();
    std::erase_if(cameras, [](OrbitCamera* c) { return !c->isActiveAndEnabled(); });
    OrbitCamera* live = chooseLive(cameras);
    live_ = live;
    const double dt = engine().time().deltaTime;
    for (OrbitCamera* c : cameras) {
        // Cameras that aren't live are updated too, and all before pose() is read, so the pose is
        // this frame's.
        c->updateState(dt, c == live);
    }
    if (!live) {
        // With no live camera, the transform and lens keep their last values.
        return;
    }
    const CameraPose p = live->pose();
    transform().setPositionAndRotation(p.position, p.rotation);
    if (auto* lens = gameObject().getComponent<Camera>()) {
        lens->fieldOfView = live->fieldOfView;
    }
}

} // namespace engine
