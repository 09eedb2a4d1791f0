#pragma once

#include "engine/physics/collision_listeners.h"
#include "framework/soundpool/extend_behaviour.h"

#include <functional>

namespace framework {

// Hands its object's trigger and contact events to callbacks set from outside; an unset callback is skipped.
class ColliderContacter3D : public engine::CloneableComponent<ColliderContacter3D, ExtendBehaviour>,
                            public engine::ICollisionListener,
                            public engine::ITriggerListener {
public:
    std::function<void(engine::Collider&)> OnActionTriggerEnter;
    std::function<void(engine::Collider&)> OnActionTriggerExit;
    std::function<void(const engine::Collision&)> OnActionCollisionEnter;
    std::function<void(const engine::Collision&)> OnActionCollidionExit;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;
};

} // namespace framework
