#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {

class Collider;
class PhysicsSystem;
class Rigidbody;

struct WheelColliderHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float force = 0.0f;           // suspension force, newtons
    Collider* collider = nullptr; // the ground, valid for the frame
};

// A raycast wheel of the Rigidbody on a parent; the wheels of one body make a vehicle. The wheel's object marks
// the top of its suspension.
class WheelCollider : public CloneableComponent<WheelCollider> {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; } // degrees, positive to the body's right
    void setSteerAngle(float degrees);

    float radius() const { return desc_.radius; }
    void setRadius(float radius);
    float suspensionDistance() const { return desc_.suspensionDistance; }
    void setSuspensionDistance(float distance);
    float spring() const { return desc_.spring; }
    float damper() const { return desc_.damper; }
    void setSuspensionSpring(float spring, float damper);
    float sidewaysStiffness() const { return desc_.sidewaysStiffness; }
    void setSidewaysStiffness(float stiffness);

    std::optional<WheelColliderHit> getGroundHit() const;
    // The wheel's centre and spin as the simulation has them; the object's own pose while not in a vehicle.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const { return body_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    void pushDrive() const;

    WheelDesc desc_;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    PhysicsSystem* system_ = nullptr;
    WheelId id_ = kNoId;
    Rigidbody* body_ = nullptr;
};

} // namespace engine
