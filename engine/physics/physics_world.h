#pragma once

// The engine's physics world over Bullet. Bodies, colliders and wheels are handles; the world steps at a fixed
// time step and records contact and trigger events, which the caller takes after each step.
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_types.h"

#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class PhysicsWorld {
public:
    explicit PhysicsWorld(float fixedTimeStep = 0.02f);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    float fixedTimeStep() const;
    void setGravity(Vector3 gravity);
    Vector3 gravity() const;
    LayerCollisionMatrix& layerMatrix();
    // Call after changing the matrix: pairs that may no longer touch are dropped (and exit on the next step).
    void refreshLayerMatrix();

    // One fixed step. Events of the step are appended to the queue that takeEvents drains.
    void step();
    std::vector<ContactEvent> takeEvents();

    // Bodies. Calls with an unknown id do nothing and read as zero.
    BodyId createBody(const BodyDesc& desc);
    void destroyBody(BodyId body); // its colliders stay, detached and static
    bool hasBody(BodyId body) const;
    Pose bodyPose(BodyId body) const;
    // Dynamic bodies are moved there at once; kinematic bodies travel there during the next step.
    void setBodyPose(BodyId body, const Pose& pose);
    float mass(BodyId body) const;
    void setMass(BodyId body, float mass);
    bool isKinematic(BodyId body) const;
    void setKinematic(BodyId body, bool kinematic);
    bool useGravity(BodyId body) const;
    void setUseGravity(BodyId body, bool useGravity);
    Vector3 velocity(BodyId body) const;
    void setVelocity(BodyId body, Vector3 velocity);
    Vector3 angularVelocity(BodyId body) const; // radians per second
    void setAngularVelocity(BodyId body, Vector3 angularVelocity);
    // In the body object's frame. Until set, the mean of the attached colliders' centres.
    Vector3 centerOfMass(BodyId body) const;
    void setCenterOfMass(BodyId body, Vector3 localCenter);
    Vector3 worldCenterOfMass(BodyId body) const;
    bool continuousCollision(BodyId body) const;
    void setContinuousCollision(BodyId body, bool on);
    bool neverSleeps(BodyId body) const;
    void setNeverSleeps(BodyId body, bool neverSleeps); // a body that never sleeps ignores sleep()
    bool isSleeping(BodyId body) const;
    void sleep(BodyId body);
    void wakeUp(BodyId body);

    // Forces act on dynamic bodies only and wake them.
    void addForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(BodyId body, Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from the centre, at full force there and falling linearly to nothing at the radius.
    void addExplosionForce(BodyId body, float force, Vector3 center, float radius, ForceMode mode = ForceMode::Force);

    // Colliders. A mesh shape cannot be attached to a body (std::invalid_argument).
    ColliderId createCollider(const ColliderDesc& desc);
    // Its trigger contacts exit at once (queued as events); collisions with it are forgotten.
    void destroyCollider(ColliderId collider);
    bool hasCollider(ColliderId collider) const;
    bool isEnabled(ColliderId collider) const;
    void setEnabled(ColliderId collider, bool enabled); // disabling exits its trigger contacts at once
    bool isTrigger(ColliderId collider) const;
    void setTrigger(ColliderId collider, bool trigger);
    int layer(ColliderId collider) const;
    void setLayer(ColliderId collider, int layer);
    PhysicsMaterial material(ColliderId collider) const;
    void setMaterial(ColliderId collider, const PhysicsMaterial& material);
    BodyId attachedBody(ColliderId collider) const;
    void setAttachedBody(ColliderId collider, BodyId body, const Pose& poseInBody);
    void setColliderPose(ColliderId collider, const Pose& pose); // frame as in ColliderDesc::pose
    Pose colliderPose(ColliderId collider) const;
    void setShape(ColliderId collider, const ColliderShape& shape, Vector3 center);
    void* userData(ColliderId collider) const;

    // Queries. Results are sorted by collider id; disabled colliders are never found.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;
    std::optional<RaycastHit> linecast(Vector3 start, Vector3 end, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    std::vector<ColliderId> overlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide) const;
    // Fills the buffer with the lowest ids found and returns how many were written.
    std::size_t overlapSphere(Vector3 center, float radius, std::span<ColliderId> results, LayerMask mask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide) const;

    // Joints between two bodies (or a body and the world). They go with either body; the bodies joined do not
    // collide with each other. A joint naming an unknown body is not made (kNoId).
    JointId createConeTwistJoint(const ConeTwistJointDesc& desc);
    JointId createHingeJoint(const HingeJointDesc& desc);
    void destroyJoint(JointId joint);
    bool hasJoint(JointId joint) const;

    // Raycast wheels. The wheels of one body form a vehicle; they steer, drive and brake that body.
    WheelId createWheel(BodyId body, const WheelDesc& desc);
    void destroyWheel(WheelId wheel);
    void setWheelEnabled(WheelId wheel, bool enabled);
    void setWheel(WheelId wheel, const WheelDesc& desc);
    void setMotorTorque(WheelId wheel, float newtonMetres);
    void setBrakeTorque(WheelId wheel, float newtonMetres);
    void setSteerAngle(WheelId wheel, float degrees); // positive turns toward the body's right (+x)
    std::optional<WheelHit> wheelGroundHit(WheelId wheel) const;
    Pose wheelWorldPose(WheelId wheel) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
