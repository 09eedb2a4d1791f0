/*
 * Creates and removes Bullet constraints that tie a body to another body or to the world. A create
 * call lets jointEnds check the ids and work out the joint's frame in each body, builds the
 * constraint from these and passes it to addJoint, which registers and stores it. The joints map
 * owns the constraint while the Bullet world holds a plain pointer, so both ways of removal take
 * it out of the world before erasing the record.
 */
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

// Turns the chosen frame axis onto the wanted one by the shortest arc, then goes through world
// space to get from the object's frame to the centre-of-mass frame. With both turned alike, an
// anchor at height 1 on a body whose centre of mass is at height 0.4 ends up at 0.6.
btTransform PhysicsWorld::Impl::jointFrame(const BodyRecord& body, Vector3 anchor, Vector3 axis, int axisIndex) const {
    const float length = glm::length(axis);
    // An axis too short to normalize falls back to the frame's own axis, which makes the rotation
    // the identity.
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
    // Bullet does not solve constraints between sleeping bodies, so both ends are woken for the
    // new joint to act.
    body.rigidBody->activate(true);
    if (connected) {
        connected->rigidBody->activate(true);
    }
    const JointId id = record->id;
    joints.emplace(id, std::move(record));
    return id;
}

// Matches the body at either end, so that no constraint is left pointing at its rigid body. erase
// returns the next iterator, which keeps the loop valid.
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

std::optional<PhysicsWorld::Impl::JointEnds>
PhysicsWorld::Impl::jointEnds(BodyId bodyId, BodyId connectedId, Vector3 anchor, Vector3 axis, int axisIndex) const {
    BodyRecord* body = findBody(bodyId);
    BodyRecord* connected = connectedId == kNoId ? nullptr : findBody(connectedId);
    // No connected id means the world, but an id that finds nothing fails instead of quietly
    // becoming a joint to the world.
    if (body == nullptr || (connectedId != kNoId && connected == nullptr) || connected == body) {
        return std::nullopt;
    }
    JointEnds ends{body, connected, jointFrame(*body, anchor, axis, axisIndex), btTransform::getIdentity()};
    if (connected) {
        // Both frames describe the same place in world space, so the joint starts out satisfied
        // and does not pull the bodies together.
        const btTransform world = body->rigidBody->getWorldTransform() * ends.inBody;
        ends.inConnected = connected->rigidBody->getWorldTransform().inverse() * world;
    }
    return ends;
}

JointId PhysicsWorld::createConeTwistJoint(const ConeTwistJointDesc& desc) {
    // The twist axis of Bullet's cone-twist frame is its x axis.
    const auto ends = impl_->jointEnds(desc.body, desc.connectedBody, desc.anchor, desc.axis, 0);
    if (!ends) {
        return kNoId;
    }
    auto joint = ends->connected
                     ? std::make_unique<btConeTwistConstraint>(*ends->body->rigidBody, *ends->connected->rigidBody,
                                                               ends->inBody, ends->inConnected)
                     : std::make_unique<btConeTwistConstraint>(*ends->body->rigidBody, ends->inBody);
    // The spans come in degrees and Bullet wants radians, so 45 becomes about 0.785. Bullet allows
    // each span to either side.
    joint->setLimit(glm::radians(desc.swingSpan1), glm::radians(desc.swingSpan2), glm::radians(desc.twistSpan));
    return impl_->addJoint(*ends->body, ends->connected, std::move(joint));
}

JointId PhysicsWorld::createHingeJoint(const HingeJointDesc& desc) {
    // The hinge turns about the z axis of Bullet's hinge frame.
    const auto ends = impl_->jointEnds(desc.body, desc.connectedBody, desc.anchor, desc.axis, 2);
    if (!ends) {
        return kNoId;
    }
    auto joint = ends->connected
                     ? std::make_unique<btHingeConstraint>(*ends->body->rigidBody, *ends->connected->rigidBody,
                                                           ends->inBody, ends->inConnected)
                     : std::make_unique<btHingeConstraint>(*ends->body->rigidBody, ends->inBody);
    // Without a call to setLimit, Bullet's hinge turns freely.
    if (desc.useLimits) {
        joint->setLimit(glm::radians(desc.lowerLimit), glm::radians(desc.upperLimit));
    }
    return impl_->addJoint(*ends->body, ends->connected, std::move(joint));
}

void PhysicsWorld::destroyJoint(JointId id) {
    const auto found = impl_->joints.find(id);
    if (found == impl_->joints.end()) {
        return;
    }
    impl_->world->removeConstraint(found->second->constraint.get());
    // A sleeping body that the joint held up would otherwise stay hanging where it was.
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
