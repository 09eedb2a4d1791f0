/*
 * Keeps a list of interface objects upright as the device turns. On awake it finds the scene's
 * orientation detector, on start it subscribes to the detector's state, and each value reported
 * starts one rotation tween per living object in the list. RotateScreen writes to that same state,
 * so a turn by hand takes the same path as a detected one. Without a detector nothing is
 * subscribed and RotateScreen does nothing.
 */
#include "framework/ui/rotate_ui_follow_orientation.h"

#include "engine/core/engine.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_runner.h"

#include <glm/gtc/quaternion.hpp>

namespace framework {

void RotateUIFollowOrientation::awake() {
    detector_ = engine().scenes().findObjectOfType<DetectRotateOrientation>();
}

void RotateUIFollowOrientation::start() {
    if (DetectRotateOrientation* detector = detector_.get()) {
        // The callback holds a bare this, so onDestroy must disconnect it before the component
        // goes.
        following_ = detector->state.subscribe([this](engine::DeviceOrientation o) { Turn(o); });
    }
}

void RotateUIFollowOrientation::RotateScreen(engine::DeviceOrientation orientation) {
    if (DetectRotateOrientation* detector = detector_.get()) {
        detector->state.setValue(orientation);
    }
}

float RotateUIFollowOrientation::AngleFor(engine::DeviceOrientation orientation) {
    switch (orientation) {
    case engine::DeviceOrientation::PortraitUpsideDown:
        return 180.0f;
    case engine::DeviceOrientation::LandscapeLeft:
        return -90.0f;
    case engine::DeviceOrientation::LandscapeRight:
        return 90.0f;
    // Portrait and every orientation not listed above count as upright.
    default:
        return 0.0f;
    }
}

void RotateUIFollowOrientation::Turn(engine::DeviceOrientation orientation) {
    const float z = glm::radians(AngleFor(orientation));
    for (const auto& weak : listObjects) {
        engine::GameObject* object = weak.get();
        if (!object) {
            continue;
        }
        engine::Transform& t = object->transform();
        // Only z is replaced; x and y keep their present angles. LandscapeLeft, for example, gives
        // -90 degrees, about -1.571 radians.
        const glm::vec3 euler = glm::eulerAngles(t.localRotation());
        const engine::Quaternion target(glm::vec3(euler.x, euler.y, z));
        // The getter and setter dereference this without a check and rely on the predicate given
        // to setTarget to report a destroyed object.
        engine::Weak<engine::GameObject> target_object(object);
        auto alive = [target_object] { return static_cast<bool>(target_object); };
        auto get = [target_object] { return target_object->transform().localRotation(); };
        auto set = [target_object](const engine::Quaternion& r) { target_object->transform().setLocalRotation(r); };
        engine().tweens().to(get, set, target, TurnSeconds).setTarget(std::function<bool()>(alive));
    }
}

} // namespace framework
