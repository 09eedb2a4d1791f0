#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {

class PhysicsSystem;

enum class CollisionDetectionMode { Discrete, Continuous };

// A body of the physics world on this object. Colliders on the object and its children attach to it. While it is
// dynamic the step moves the object; while kinematic the object moves it. Settings made before the component is
// enabled are kept and given to the world when it is.
class Rigidbody : public CloneableComponent<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    // Zero while the body is not in the world.
    Vector3 velocity() const;
    void setVelocity(Vector3 velocity);
    Vector3 angularVelocity() const; // radians per second
    void setAngularVelocity(Vector3 angularVelocity);
    // In the object's own frame; the mean of the colliders' centres until set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 localCenter);
    Vector3 worldCenterOfMass() const;

    // A body that never sleeps keeps being simulated at rest, so the triggers it rests in keep reporting stays.
    bool neverSleeps() const { return neverSleeps_; }
    void setNeverSleeps(bool neverSleeps);
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void addExplosionForce(float force, Vector3 center, float radius, ForceMode mode = ForceMode::Force);

    BodyId id() const { return id_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    bool neverSleeps_ = false;
    std::optional<Vector3> centerOfMass_;
    PhysicsSystem* system_ = nullptr;
    BodyId id_ = kNoId;
    Pose lastPose_; // the object's pose as last given to or taken from the world
};

} // namespace engine
