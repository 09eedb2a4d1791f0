#include "engine/physics/joints.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// A copy does not keep connectedBody: in a copy of a template it would name the template's body. The copy joins
// its parent's body instead, which is what a ragdoll's bones want.
Joint::Joint(const Joint& other)
    : Component(other), connectToWorld(other.connectToWorld), anchor(other.anchor), axis(other.axis) {}

Rigidbody* Joint::connectedRigidbody() const {
    if (connectToWorld) {
        return nullptr;
    }
    if (Rigidbody* body = connectedBody.get()) {
        return body;
    }
    for (GameObject* parent = gameObject().parent(); parent != nullptr; parent = parent->parent()) {
        if (Rigidbody* body = parent->getComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

void Joint::onEnable() {
    PhysicsSystem::of(engine()).addJoint(*this);
}

void Joint::onDisable() {
    if (system_) {
        system_->removeJoint(*this);
    }
}

JointId CharacterJoint::create(PhysicsWorld& world, BodyId body, BodyId connected) const {
    ConeTwistJointDesc desc;
    desc.body = body;
    desc.connectedBody = connected;
    desc.anchor = anchor;
    desc.axis = axis;
    desc.swingSpan1 = swingSpan1;
    desc.swingSpan2 = swingSpan2;
    desc.twistSpan = twistSpan;
    return world.createConeTwistJoint(desc);
}

JointId HingeJoint::create(PhysicsWorld& world, BodyId body, BodyId connected) const {
    HingeJointDesc desc;
    desc.body = body;
    desc.connectedBody = connected;
    desc.anchor = anchor;
    desc.axis = axis;
    desc.useLimits = useLimits;
    desc.lowerLimit = lowerLimit;
    desc.upperLimit = upperLimit;
    return world.createHingeJoint(desc);
}

} // namespace engine
