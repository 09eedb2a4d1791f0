#pragma once

// Plain values exchanged with the physics world: handles, shapes, materials, query results and events.
#include "engine/core/math.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

// Handles are never reused within one world; 0 means "none". Colliders are numbered in creation order,
// which is the order query results and events are sorted by.
using BodyId = std::uint32_t;
using ColliderId = std::uint32_t;
using WheelId = std::uint32_t;
using JointId = std::uint32_t;
inline constexpr std::uint32_t kNoId = 0;

inline constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

enum class ForceMode {
    Force,          // newtons, applied over the next step
    Acceleration,   // metres per second squared, over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

enum class QueryTriggers { Ignore, Collide };

// Friction and bounce of a collider; two touching colliders use the average of each value.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

struct BoxShape {
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z
};
struct ConvexShape {
    std::vector<Vector3> points;
};
// A triangle mesh: static colliders only (and triggers), never on a body.
struct MeshShape {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexShape, MeshShape>;

// Position, rotation and scale of a scene object, as the physics world sees it.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation = identityRotation();
    Vector3 scale{1.0f};
};

struct BodyDesc {
    Pose pose; // of the body's object (scale is not used by bodies)
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    bool continuousCollision = false;
    // Never falls asleep at rest, so its trigger contacts keep reporting stays.
    bool neverSleeps = false;
};

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    Vector3 center{0.0f}; // in the collider object's own frame
    bool isTrigger = false;
    int layer = 0;
    PhysicsMaterial material;
    BodyId body = kNoId; // the attached body, if any
    // The collider object's pose: in the world without a body, relative to the body's object with one.
    Pose pose;
    void* userData = nullptr; // for the owner of the collider (the component layer)
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    ColliderId collider = kNoId;
};

enum class ContactEventType { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit, CollisionExit };

// One event of a pair. For trigger events `first` is the trigger; for collisions `first` has the lower id.
// relativeVelocity is the velocity of `second` minus that of `first`, taken before the step's solver ran.
struct ContactEvent {
    ContactEventType type = ContactEventType::CollisionEnter;
    ColliderId first = kNoId;
    ColliderId second = kNoId;
    Vector3 relativeVelocity{0.0f};
};

// A ball-and-socket joint with limits, as between a ragdoll's bones (Bullet's cone-twist constraint). The joint
// sits at `anchor` in the body object's frame; its twist axis is `axis` there. It holds the two bodies as they are
// placed when it is made; without a connected body it pins the body to that point of the world.
struct ConeTwistJointDesc {
    BodyId body = kNoId;
    BodyId connectedBody = kNoId;
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    float swingSpan1 = 45.0f; // degrees each way about the first axis across the twist axis
    float swingSpan2 = 45.0f; // and about the second
    float twistSpan = 20.0f;  // degrees each way about the twist axis
};

// A hinge about `axis` through `anchor` (both in the body object's frame), as for an elbow or a door
// (Bullet's hinge constraint). Limits are angles from the pose at creation.
struct HingeJointDesc {
    BodyId body = kNoId;
    BodyId connectedBody = kNoId;
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float lowerLimit = -90.0f; // degrees
    float upperLimit = 90.0f;
};

struct WheelDesc {
    Vector3 position{0.0f}; // top of the suspension, in the body object's frame
    float radius = 0.5f;
    float suspensionDistance = 0.3f; // rest length of the suspension
    float spring = 35000.0f;         // newtons per metre
    float damper = 4500.0f;          // newton seconds per metre
    float sidewaysStiffness = 1.0f;
};

struct WheelHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float force = 0.0f; // suspension force, newtons
    ColliderId collider = kNoId;
};

} // namespace engine
