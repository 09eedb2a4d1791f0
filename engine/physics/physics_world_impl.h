#pragma once

// The records behind PhysicsWorld's handles and the Bullet objects they own. Internal to engine/physics.
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <map>
#include <set>
#include <utility>

namespace engine {

struct BodyRecord;

// Marks whose record a Bullet object belongs to (its user index; the user pointer is the record).
enum class OwnerKind : int { None = 0, Body = 1, Collider = 2 };

struct ColliderRecord {
    ColliderId id = kNoId;
    ColliderDesc desc;
    bool enabled = true;
    BodyRecord* body = nullptr;
    std::unique_ptr<btTriangleMesh> mesh;    // triangle data of a mesh shape
    std::unique_ptr<btCollisionShape> shape; // built from desc.shape and desc.pose.scale
    std::unique_ptr<btRigidBody> object;     // own object: colliders without a body, and triggers
    Vector3 scaleOfShape{1.0f};

    bool ownsObject() const { return body == nullptr || desc.isTrigger; }
    bool solidOnBody() const { return body != nullptr && !desc.isTrigger; }
};

struct JointRecord {
    JointId id = kNoId;
    BodyRecord* body = nullptr;
    BodyRecord* connected = nullptr; // none: joined to the world
    std::unique_ptr<btTypedConstraint> constraint;
};

struct WheelRecord {
    WheelId id = kNoId;
    BodyRecord* body = nullptr;
    WheelDesc desc;
    bool enabled = true;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;
    int index = -1; // in the body's vehicle, -1 while not part of it
};

// The wheels' rays: they skip their own body, triggers and layers the body's layer does not collide with.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(const PhysicsWorld::Impl& impl, const BodyRecord& chassis) : impl_(impl), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // The vehicle casts once per wheel, in wheel order, each update; Bullet itself forgets what was hit.
    void beginUpdate() { hits_.clear(); }
    ColliderId hitAt(int wheel) const {
        return wheel >= 0 && wheel < static_cast<int>(hits_.size()) ? hits_[static_cast<std::size_t>(wheel)] : kNoId;
    }

private:
    std::vector<ColliderId> hits_;
    const PhysicsWorld::Impl& impl_;
    const BodyRecord& chassis_;
};

struct BodyRecord {
    BodyId id = kNoId;
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    bool continuousCollision = false;
    bool neverSleeps = false;
    bool autoCenterOfMass = true;
    Vector3 centerOfMass{0.0f};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigidBody;
    std::vector<ColliderRecord*> attached; // every attached collider, by id
    std::vector<ColliderRecord*> solids;   // child i of the compound shape
    std::vector<WheelRecord*> wheels;      // by id
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vector3 velocityBeforeStep{0.0f};

    int layer() const { return solids.empty() ? 0 : solids.front()->desc.layer; }
};

struct PhysicsWorld::Impl {
    explicit Impl(float step);
    ~Impl();

    float fixedStep;
    LayerCollisionMatrix matrix;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    btRaycastVehicle::btVehicleTuning tuning;

    std::uint32_t nextId = 0;
    std::map<BodyId, std::unique_ptr<BodyRecord>> bodies;
    std::map<ColliderId, std::unique_ptr<ColliderRecord>> colliders;
    std::map<WheelId, std::unique_ptr<WheelRecord>> wheels;
    std::map<JointId, std::unique_ptr<JointRecord>> joints;

    using Pair = std::pair<ColliderId, ColliderId>;
    std::set<Pair> touching; // solid pairs after the last step
    // Trigger pairs after the last step, lower id first: a pair stays the same pair when one of the two turns into
    // a trigger or back (a rat's collider while it sits in a vehicle), so that is no exit and enter.
    std::set<Pair> inside;
    std::vector<ContactEvent> events;

    BodyRecord* findBody(BodyId id) const;
    ColliderRecord* findCollider(ColliderId id) const;
    WheelRecord* findWheel(WheelId id) const;

    // Who a Bullet object (and, for a body's compound, which child) belongs to.
    static ColliderRecord* colliderAt(const btCollisionObject* object, int childIndex);
    static BodyRecord* bodyOf(const btCollisionObject* object);
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // A trigger event of the pair, the trigger first (of two triggers, the lower id).
    ContactEvent triggerEvent(ContactEventType type, const Pair& pair, Vector3 relativeVelocity) const;

    // Bodies (physics_world_bodies.cpp)
    btTransform objectTransform(const BodyRecord& body) const;
    void setObjectTransform(BodyRecord& body, const btTransform& objectTransform);
    void placeAt(BodyRecord& body, const btTransform& objectTransform); // teleports, kinematic or not
    void rebuildCompound(BodyRecord& body, const ColliderRecord* leaving);
    void applyMassAndFlags(BodyRecord& body);
    void refreshBody(BodyRecord& body); // re-adds it after a change of mass or kind
    void addBodyToWorld(BodyRecord& body);
    void removeBodyFromWorld(BodyRecord& body);

    // Colliders (physics_world_colliders.cpp)
    void place(ColliderRecord& collider);   // puts an enabled collider into Bullet as its desc says
    void unplace(ColliderRecord& collider); // takes it out again
    void rebuildShape(ColliderRecord& collider);
    btTransform ownObjectTransform(const ColliderRecord& collider) const;
    void syncAttachedTriggers();
    void exitTriggerContactsOf(ColliderId collider);
    void forgetContactsOf(ColliderId collider);

    // Queries (physics_world_queries.cpp)
    struct RayResult {
        RaycastHit hit;
        const btCollisionObject* object = nullptr;
        float fraction = 0.0f;
    };
    std::optional<RayResult> castRay(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers,
                                     const BodyRecord* skipBody) const;

    // Stepping and contacts (physics_world_contacts.cpp)
    void beforeStep();
    void collectContacts();
    Vector3 velocityOf(const ColliderRecord& collider) const;

    // Joints (physics_world_joints.cpp)
    JointId addJoint(BodyRecord& body, BodyRecord* connected, std::unique_ptr<btTypedConstraint> constraint);
    void destroyJointsOf(const BodyRecord& body);
    // The joint's frame in the body's centre-of-mass frame, from an anchor and axis in the body object's frame;
    // axisIndex is the axis of Bullet's joint frame that `axis` becomes.
    btTransform jointFrame(const BodyRecord& body, Vector3 anchor, Vector3 axis, int axisIndex) const;
    // The two bodies of a new joint and its frame in each (the connected one's holds the pose they have now);
    // none when a body is unknown or joins itself.
    struct JointEnds {
        BodyRecord* body;
        BodyRecord* connected; // none: the world
        btTransform inBody;
        btTransform inConnected;
    };
    std::optional<JointEnds> jointEnds(BodyId body, BodyId connected, Vector3 anchor, Vector3 axis,
                                       int axisIndex) const;

    // Vehicles (physics_world_wheels.cpp)
    void rebuildVehicle(BodyRecord& body);
    void driveWheels();
};

} // namespace engine
