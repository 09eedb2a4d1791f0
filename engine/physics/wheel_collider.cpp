/*
 * Holds a wheel's drive inputs and shape and mirrors them to the physics world once the wheel has
 * an id there. Drive setters go through pushDrive; shape setters go through pushShape, which also
 * needs the body. Values set too early for that stay in the members, and queries made then fall
 * back to no hit or the object's own pose.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// system_, id_ and body_ are left at their null defaults, so the copy is unattached until it is
// enabled itself.
WheelCollider::WheelCollider(const WheelCollider& other)
    : CloneableComponent(other), desc_(other.desc_), motorTorque_(other.motorTorque_), brakeTorque_(other.brakeTorque_),
      steerAngle_(other.steerAngle_) {}

void WheelCollider::onEnable() {
    PhysicsSystem::of(engine()).addWheel(*this);
}

void WheelCollider::onDisable() {
    if (system_) {
        system_->removeWheel(*this);
    }
}

void WheelCollider::pushDrive() const {
    // A system alone is not enough, since the calls below address the wheel by id_.
    if (system_ && id_ != kNoId) {
        PhysicsWorld& world = system_->world();
        // All three values go out whichever setter ran, so the world's drive state follows the
        // members as a whole.
        world.setMotorTorque(id_, motorTorque_);
        world.setBrakeTorque(id_, brakeTorque_);
        world.setSteerAngle(id_, steerAngle_);
    }
}

void WheelCollider::setMotorTorque(float newtonMetres) {
    motorTorque_ = newtonMetres;
    pushDrive();
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    brakeTorque_ = newtonMetres;
    pushDrive();
}

void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
    pushDrive();
}

namespace {
void pushShape(PhysicsSystem* system, WheelId id, const WheelDesc& desc, const GameObject& wheel,
               const Rigidbody* body) {
    if (!system || id == kNoId || !body) {
        return;
    }
    // Works on a copy, so the position computed here does not end up in the component's desc_.
    WheelDesc placed = desc;
    const Transform& frame = body->transform();
    // The offset from body to wheel is turned into the body's axes; scale is not divided out. With
    // the body turned 90 degrees about Y, a wheel offset by (0, 0, -1) gets position (1, 0, 0).
    placed.position = glm::inverse(frame.rotation()) * (wheel.transform().position() - frame.position());
    system->world().setWheel(id, placed);
}
} // namespace

void WheelCollider::setRadius(float radius) {
    desc_.radius = radius;
    pushShape(system_, id_, desc_, gameObject(), body_);
}

void WheelCollider::setSuspensionDistance(float distance) {
    desc_.suspensionDistance = distance;
    pushShape(system_, id_, desc_, gameObject(), body_);
}

void WheelCollider::setSuspensionSpring(float spring, float damper) {
    desc_.spring = spring;
    desc_.damper = damper;
    pushShape(system_, id_, desc_, gameObject(), body_);
}

void WheelCollider::setSidewaysStiffness(float stiffness) {
    desc_.sidewaysStiffness = stiffness;
    pushShape(system_, id_, desc_, gameObject(), body_);
}

std::optional<WheelColliderHit> WheelCollider::getGroundHit() const {
    if (!system_ || id_ == kNoId) {
        return std::nullopt;
    }
    const auto hit = system_->world().wheelGroundHit(id_);
    // No contact and an id without a collider both give null here, so a returned hit has a
    // non-null collider.
    Collider* ground = hit ? system_->collider(hit->collider) : nullptr;
    if (!ground) {
        return std::nullopt;
    }
    return WheelColliderHit{hit->point, hit->normal, hit->force, ground};
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    // Both outputs are written on this path too, so the caller need not initialise them.
    if (!system_ || id_ == kNoId) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    const Pose pose = system_->world().wheelWorldPose(id_);
    position = pose.position;
    rotation = pose.rotation;
}

} // namespace engine
