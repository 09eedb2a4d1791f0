/*
 * Ties each wheel component to the nearest body in the world above it. Wheels are refreshed when
 * added, at each push and whenever a body comes or goes; a change of body destroys the old wheel
 * and makes a new one.
 */
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

namespace {

// Starts at the parent, so a body on the wheel's own object is not considered.
Rigidbody* bodyAbove(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        for (Rigidbody* body : o->getComponents<Rigidbody>()) {
            if (body->id() != kNoId) {
                return body;
            }
        }
    }
    return nullptr;
}

Vector3 positionInAncestor(const GameObject& object, const GameObject& ancestor) {
    Vector3 p{0.0f};
    for (const GameObject* o = &object; o && o != &ancestor; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.localPosition() + t.localRotation() * (t.localScale() * p);
    }
    return p * ancestor.transform().lossyScale(); // bodies carry no scale
}

} // namespace

void PhysicsSystem::addWheel(WheelCollider& wheel) {
    wheel.system_ = this;
    wheels_.push_back(&wheel);
    refreshWheel(wheel);
}

void PhysicsSystem::removeWheel(WheelCollider& wheel) {
    if (wheel.id_ != kNoId) {
        world_.destroyWheel(wheel.id_);
    }
    wheel.id_ = kNoId;
    wheel.body_ = nullptr;
    wheel.system_ = nullptr;
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
}

void PhysicsSystem::refreshWheel(WheelCollider& wheel) {
    Rigidbody* body = bodyAbove(wheel.gameObject());
    // Nothing changes while the body is the same and its wheel exists, or while there is neither.
    // removeBody clears both fields, so a wheel that lost its body gets past this check once
    // another is found.
    if (body == wheel.body_ && (wheel.id_ != kNoId || !body)) {
        return;
    }
    if (wheel.id_ != kNoId) {
        world_.destroyWheel(wheel.id_);
        wheel.id_ = kNoId;
    }
    wheel.body_ = body;
    if (body) {
        WheelDesc desc = wheel.desc_;
        desc.position = positionInAncestor(wheel.gameObject(), body->gameObject());
        wheel.id_ = world_.createWheel(body->id(), desc);
        // The new wheel knows only its WheelDesc, so the drive is pushed again once id_ names it.
        wheel.pushDrive();
    }
}

} // namespace engine
