/*
 * Passes one component's body settings, motion and forces to the physics world, addressing the
 * body by id_. The settings are also stored in members: a setter writes the member first and
 * forwards only while system_ is set. Velocities, forces and sleep state have no copy here, so
 * without a system reads give zero or false and writes are dropped.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_system.h"
#include "engine/scene/transform.h"

namespace engine {

// Only settings are copied. system_, id_ and lastPose_ start from their member initialisers, so
// the copy begins outside the world instead of sharing the other's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : CloneableComponent(other), mass_(other.mass_), isKinematic_(other.isKinematic_), useGravity_(other.useGravity_),
      detection_(other.detection_), neverSleeps_(other.neverSleeps_), centerOfMass_(other.centerOfMass_) {}

void Rigidbody::onEnable() {
    // Nothing in this class assigns system_ or id_; forwarding relies on PhysicsSystem, a friend,
    // filling them in.
    PhysicsSystem::of(engine()).addBody(*this);
}

void Rigidbody::onDisable() {
    if (system_) {
        system_->removeBody(*this);
    }
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    if (system_) {
        system_->world().setMass(id_, mass);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (system_) {
        system_->world().setKinematic(id_, kinematic);
    }
}

void Rigidbody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (system_) {
        system_->world().setUseGravity(id_, useGravity);
    }
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (system_) {
        // The world takes a flag, so Discrete is sent as false; an enumerator added later would be
        // sent as false too.
        system_->world().setContinuousCollision(id_, mode == CollisionDetectionMode::Continuous);
    }
}

Vector3 Rigidbody::velocity() const {
    return system_ ? system_->world().velocity(id_) : Vector3(0.0f);
}

void Rigidbody::setVelocity(Vector3 velocity) {
    // Nothing is remembered here: a velocity set while system_ is null is lost, and velocity()
    // still gives zero.
    if (system_) {
        system_->world().setVelocity(id_, velocity);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return system_ ? system_->world().angularVelocity(id_) : Vector3(0.0f);
}

void Rigidbody::setAngularVelocity(Vector3 angularVelocity) {
    if (system_) {
        system_->world().setAngularVelocity(id_, angularVelocity);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    if (system_) {
        return system_->world().centerOfMass(id_);
    }
    return centerOfMass_.value_or(Vector3(0.0f));
}

void Rigidbody::setCenterOfMass(Vector3 localCenter) {
    // The optional now holds a value even for a zero vector, so a centre set to the origin stays
    // distinct from one not set.
    centerOfMass_ = localCenter;
    if (system_) {
        system_->world().setCenterOfMass(id_, localCenter);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (system_) {
        return system_->world().worldCenterOfMass(id_);
    }
    // With system_ null, centerOfMass() returns the stored centre, or the origin if none was set,
    // and the transform carries it into the world.
    return transform().transformPoint(centerOfMass());
}

void Rigidbody::setNeverSleeps(bool neverSleeps) {
    neverSleeps_ = neverSleeps;
    if (system_) {
        system_->world().setNeverSleeps(id_, neverSleeps);
    }
}

bool Rigidbody::isSleeping() const {
    // The null test comes first, so a body outside the world counts as awake.
    return system_ && system_->world().isSleeping(id_);
}

void Rigidbody::sleep() {
    if (system_) {
        system_->world().sleep(id_);
    }
}

void Rigidbody::wakeUp() {
    if (system_) {
        system_->world().wakeUp(id_);
    }
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    if (system_) {
        system_->world().addForce(id_, force, mode);
    }
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (system_) {
        system_->world().addForceAtPosition(id_, force, position, mode);
    }
}

void Rigidbody::addExplosionForce(float force, Vector3 center, float radius, ForceMode mode) {
    if (system_) {
        system_->world().addExplosionForce(id_, force, center, radius, mode);
    }
}

} // namespace engine
