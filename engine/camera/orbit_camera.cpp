#include "engine/camera/orbit_camera.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/legacy_input.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// An axis named after an input axis takes its input from there; a name the input does not know is reported once
// per name change and leaves the input value alone.
void readNamedAxis(const InputSystem& input, CameraAxis& axis, std::string& reported) {
    if (axis.inputAxisName.empty()) {
        return;
    }
    if (const auto value = findInputAxis(input, axis.inputAxisName)) {
        axis.inputValue = *value;
    } else if (reported != axis.inputAxisName) {
        reported = axis.inputAxisName;
        log::error("Input axis " + axis.inputAxisName + " is not set up");
    }
}

} // namespace

void OrbitCamera::updateState(double deltaTime, bool live) {
    if (live) {
        const InputSystem& input = InputSystem::of(engine());
        readNamedAxis(input, horizontalAxis, reportedHorizontal_);
        readNamedAxis(input, verticalAxis, reportedVertical_);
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
