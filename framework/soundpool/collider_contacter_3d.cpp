/*
 * Forwards the trigger and collision events, enter and exit, each to its own std::function member.
 * The test before each call is needed because invoking an empty std::function throws
 * std::bad_function_call.
 */
#include "framework/soundpool/collider_contacter_3d.h"

namespace framework {

void ColliderContacter3D::onTriggerEnter(engine::Collider& other) {
    if (OnActionTriggerEnter) {
        OnActionTriggerEnter(other);
    }
}

void ColliderContacter3D::onTriggerExit(engine::Collider& other) {
    if (OnActionTriggerExit) {
        OnActionTriggerExit(other);
    }
}

void ColliderContacter3D::onCollisionEnter(const engine::Collision& collision) {
    if (OnActionCollisionEnter) {
        OnActionCollisionEnter(collision);
    }
}

void ColliderContacter3D::onCollisionExit(const engine::Collision& collision) {
    if (OnActionCollidionExit) {
        OnActionCollidionExit(collision);
    }
}

} // namespace framework
