#pragma once

// Interfaces a component implements to hear of the physics events of its object's colliders (and, on a body's
// object, of every collider attached to that body). Called after the physics step, on the main thread.
#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What one side of a collision learns about the other. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the body it is attached to, if any
    Vector3 relativeVelocity{0.0f}; // the other's velocity minus this side's, before the step
    GameObject& gameObject() const;
};

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void onCollisionEnter(const Collision& collision) = 0;
};

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
};

} // namespace engine
