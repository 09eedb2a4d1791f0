#include "engine/physics/physics_world_impl.h"

#include <glm/trigonometric.hpp>

namespace engine {
namespace {

btVector3 unitAxis(int index) {
    btVector3 axis(0.0f, 0.0f, 0.0f);
    axis[index] = 1.0f;
    return axis;
}

} // namespace

btTransform PhysicsWorld::Impl::jointFrame(const BodyRecord& body, Vector3 anchor, Vector3 axis, int axisIndex) const {
    const float length = glm::length(axis);
    const btVector3 wanted = length > 1e-6f ? bullet::toBt(axis / length) : unitAxis(axisIndex);
    const btTransform local(shortestArcQuat(unitAxis(axisIndex), wanted), bullet::toBt(anchor));
    const btTransform world = objectTransform(body) * local;
    return body.rigidBody->getWorldTransform().inverse() * world;
}

JointId PhysicsWorld::Impl::addJoint(BodyRecord& body, BodyRecord* connected,
                                     std::unique_ptr<btTypedConstraint> constraint) {
    auto record = std::make_unique<JointRecord>();
    record->id = ++nextId;
    record->body = &body;
    record->connected = connected;
    record->constraint = std::move(constraint);
    world->addConstraint(record->constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    body.rigidBody->activate(true);
    if (connected) {
        connected->rigidBody->activate(true);
    }
    const JointId id = record->id;
    joints.emplace(id, std::move(record));
    return id;
}

void PhysicsWorld::Impl::destroyJointsOf(const BodyRecord& body) {
    for (auto it = joints.begin(); it != joints.end();) {
        if (it->second->body == &body || it->second->connected == &body) {
            world->removeConstraint(it->second->constraint.get());
            it = joints.erase(it);
        } else {
            ++it;
        }
    }
}

JointId PhysicsWorld::createConeTwistJoint(const ConeTwistJointDesc& desc) {
    BodyRecord* body = impl_->findBody(desc.body);
    BodyRecord* connected = desc.connectedBody == kNoId ? nullptr : impl_->findBody(desc.connectedBody);
    if (body == nullptr || (desc.connectedBody != kNoId && connected == nullptr) || connected == body) {
        return kNoId;
    }
    // The twist axis of Bullet's cone-twist frame is its x axis.
    const btTransform inBody = impl_->jointFrame(*body, desc.anchor, desc.axis, 0);
    std::unique_ptr<btConeTwistConstraint> joint;
    if (connected) {
        const btTransform world = body->rigidBody->getWorldTransform() * inBody;
        const btTransform inConnected = connected->rigidBody->getWorldTransform().inverse() * world;
        joint = std::make_unique<btConeTwistConstraint>(*body->rigidBody, *connected->rigidBody, inBody, inConnected);
    } else {
        joint = std::make_unique<btConeTwistConstraint>(*body->rigidBody, inBody);
    }
    joint->setLimit(glm::radians(desc.swingSpan1), glm::radians(desc.swingSpan2), glm::radians(desc.twistSpan));
    return impl_->addJoint(*body, connected, std::move(joint));
}

JointId PhysicsWorld::createHingeJoint(const HingeJointDesc& desc) {
    BodyRecord* body = impl_->findBody(desc.body);
    BodyRecord* connected = desc.connectedBody == kNoId ? nullptr : impl_->findBody(desc.connectedBody);
    if (body == nullptr || (desc.connectedBody != kNoId && connected == nullptr) || connected == body) {
        return kNoId;
    }
    // The hinge turns about the z axis of Bullet's hinge frame.
    const btTransform inBody = impl_->jointFrame(*body, desc.anchor, desc.axis, 2);
    std::unique_ptr<btHingeConstraint> joint;
    if (connected) {
        const btTransform world = body->rigidBody->getWorldTransform() * inBody;
        const btTransform inConnected = connected->rigidBody->getWorldTransform().inverse() * world;
        joint = std::make_unique<btHingeConstraint>(*body->rigidBody, *connected->rigidBody, inBody, inConnected);
    } else {
        joint = std::make_unique<btHingeConstraint>(*body->rigidBody, inBody);
    }
    if (desc.useLimits) {
        joint->setLimit(glm::radians(desc.lowerLimit), glm::radians(desc.upperLimit));
    }
    return impl_->addJoint(*body, connected, std::move(joint));
}

void PhysicsWorld::destroyJoint(JointId id) {
    const auto found = impl_->joints.find(id);
    if (found == impl_->joints.end()) {
        return;
    }
    impl_->world->removeConstraint(found->second->constraint.get());
    found->second->body->rigidBody->activate(true);
    if (found->second->connected) {
        found->second->connected->rigidBody->activate(true);
    }
    impl_->joints.erase(found);
}

bool PhysicsWorld::hasJoint(JointId id) const {
    return impl_->joints.contains(id);
}

} // namespace engine
