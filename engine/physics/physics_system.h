#pragma once

// The scene-object layer over the physics world, one per engine. Each fixed step it pushes moved colliders and
// kinematic bodies to the world, steps it, writes dynamic bodies back to their objects, then delivers the step's
// events to the listeners (see collision_listeners.h). Game code reaches it with PhysicsSystem::of(engine).
#include "engine/events/event.h"
#include "engine/physics/physics_world.h"

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Joint;
class Rigidbody;
class WheelCollider;

struct ColliderHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr; // valid for the frame
    Rigidbody* rigidbody() const;
};

class PhysicsSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem& of(Engine& engine);

    PhysicsWorld& world() { return world_; }
    // The collider component with that id, if it is in the world.
    Collider* collider(ColliderId id) const;

    std::optional<ColliderHit> raycast(Vector3 origin, Vector3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    std::optional<ColliderHit> linecast(Vector3 start, Vector3 end, LayerMask mask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide) const;
    // Replaces the list's contents, sorted by collider id.
    void overlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask mask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Collide) const;
    // Fills the buffer with the lowest ids found and returns how many were written; allocates nothing per call.
    std::size_t overlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::Collide) const;

    // For the components.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    // Re-attaches the collider to the nearest body in the world and gives the world its pose.
    void refreshCollider(Collider& collider);

private:
    static Rigidbody* nearestBody(const Collider& collider);
    void pushToWorld();
    void writeBack();
    void deliverEvents();
    void deliver(const std::vector<ContactEvent>& events);
    void refreshWheel(WheelCollider& wheel);
    void refreshJoint(Joint& joint);

    Engine& engine_;
    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Joint*> joints_;
    std::unordered_map<ColliderId, Collider*> byId_;
    mutable std::vector<ColliderId> idScratch_;
    Connection stepHook_;
    Connection eventsHook_;
};

} // namespace engine
