#pragma once

#include "engine/camera/orbit_camera.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"

namespace engine {

// Sits on the real camera's object and, once a frame after every late update, picks the live orbit camera and
// copies its pose and field of view onto the real camera (and its Camera component, when there is one).
// Live: the active and enabled orbit camera of highest priority. Among equals the one already live stays live;
// otherwise the first in scene order wins. No blending: a change of live camera is a cut.
class CameraBrain : public CloneableComponent<CameraBrain> {
public:
    CameraBrain() = default;
    CameraBrain(const CameraBrain& other) : CloneableComponent<CameraBrain>(other) {}

    OrbitCamera* liveCamera() const { return live_.get(); }
    // What the brain does once a frame; public so a test or a tool can drive it at once.
    void updateCameras();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    OrbitCamera* chooseLive(const std::vector<OrbitCamera*>& cameras) const;

    Weak<OrbitCamera> live_;
    Connection hook_;
};

} // namespace engine
