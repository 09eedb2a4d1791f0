/*
 * Builds the Bullet world and decides which objects may touch. Collision objects carry an owner
 * kind in their user index and a record in their user pointer; colliderAt and bodyOf turn these
 * back into records. The broadphase asks pairAllowed through OverlapFilter, and contacts that pass
 * get their friction and bounce from combineMaterials. A step runs beforeStep, one Bullet step and
 * collectContacts in that order, and events wait in a queue until takeEvents empties it.
 */
#include "engine/physics/physics_world_impl.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {
namespace {

// Two touching colliders use the average of their materials. Stateless, so one global hook serves every world.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                      const btCollisionObjectWrapper* second, int, int secondIndex) {
    const ColliderRecord* a = PhysicsWorld::Impl::colliderAt(first->getCollisionObject(), firstIndex);
    const ColliderRecord* b = PhysicsWorld::Impl::colliderAt(second->getCollisionObject(), secondIndex);
    if (a == nullptr || b == nullptr) {
        // Without a record on both sides the point keeps the friction and restitution Bullet has
        // already computed.
        return false;
    }
    // Friction 0.6 against 0.2 gives 0.4.
    point.m_combinedFriction = 0.5f * (a->desc.material.dynamicFriction + b->desc.material.dynamicFriction);
    point.m_combinedRestitution = 0.5f * (a->desc.material.bounciness + b->desc.material.bounciness);
    return true;
}

// Replaces Bullet's own group and mask test, which is why objects are added with -1 for both. It
// keeps a reference to the Impl that owns it.
class OverlapFilter : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return impl_.pairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld::Impl& impl_;
};

// Valid for objects whose user index was set when they were created; colliderAt and bodyOf cast
// the user pointer on the strength of this value.
OwnerKind kindOf(const btCollisionObject* object) {
    return static_cast<OwnerKind>(object->getUserIndex());
}

} // namespace

PhysicsWorld::Impl::Impl(float step) : fixedStep(step) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    filter = std::make_unique<OverlapFilter>(*this);
    // Installed before anything is added, so that the first pairs already pass through the filter.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bullet calls this hook for contacts where an object has CF_CUSTOM_MATERIAL_CALLBACK set, as
    // applyMassAndFlags and place do.
    gContactAddedCallback = &combineMaterials;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet objects leave the world before their shapes and the world go; joints before the bodies they join.
    for (auto& [id, joint] : joints) {
        world->removeConstraint(joint->constraint.get());
    }
    for (auto& [id, body] : bodies) {
        if (body->vehicle) {
            world->removeAction(body->vehicle.get());
        }
        world->removeRigidBody(body->rigidBody.get());
    }
    for (auto& [id, collider] : colliders) {
        // A solid collider on a body is part of that body's shape and has no object in the world;
        // a disabled one may own an object that is not inserted.
        if (collider->object && collider->object->isInWorld()) {
            world->removeRigidBody(collider->object.get());
        }
    }
    wheels.clear();
    bodies.clear();
    colliders.clear();
}

BodyRecord* PhysicsWorld::Impl::findBody(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

ColliderRecord* PhysicsWorld::Impl::findCollider(ColliderId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

WheelRecord* PhysicsWorld::Impl::findWheel(WheelId id) const {
    auto it = wheels.find(id);
    return it == wheels.end() ? nullptr : it->second.get();
}

// A body's solids stand in the same order as its compound's children, so Bullet's child index
// picks the collider. An index outside the list, such as -1, falls back to the first solid.
ColliderRecord* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) {
    switch (kindOf(object)) {
    case OwnerKind::Collider:
        return static_cast<ColliderRecord*>(object->getUserPointer());
    case OwnerKind::Body: {
        const auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (body->solids.empty()) {
            return nullptr;
        }
        const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(body->solids.size());
        return inRange ? body->solids[static_cast<std::size_t>(childIndex)] : body->solids.front();
    }
    default:
        return nullptr;
    }
}

// A trigger riding on a body yields that body; a detached collider yields null.
BodyRecord* PhysicsWorld::Impl::bodyOf(const btCollisionObject* object) {
    switch (kindOf(object)) {
    case OwnerKind::Body:
        return static_cast<BodyRecord*>(object->getUserPointer());
    case OwnerKind::Collider:
        return static_cast<ColliderRecord*>(object->getUserPointer())->body;
    default:
        return nullptr;
    }
}

// Pairs need a body on one side; solid pairs need a dynamic one; parts of one body never meet; the layer
// matrix has the last word.
bool PhysicsWorld::Impl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    BodyRecord* bodyA = bodyOf(a);
    BodyRecord* bodyB = bodyOf(b);
    if ((bodyA == nullptr && bodyB == nullptr) || bodyA == bodyB) {
        return false;
    }
    // Set for an object that stands for a single collider, static or trigger; null means the
    // object is the body itself, so the matching body pointer is used below.
    const ColliderRecord* ownA = kindOf(a) == OwnerKind::Collider ? colliderAt(a, -1) : nullptr;
    const ColliderRecord* ownB = kindOf(b) == OwnerKind::Collider ? colliderAt(b, -1) : nullptr;
    const bool triggerPair = (ownA && ownA->desc.isTrigger) || (ownB && ownB->desc.isTrigger);
    if (!triggerPair) {
        // A kinematic body against a static collider stops here, while the same body against a
        // trigger goes on to the layer test.
        const bool dynamicA = ownA == nullptr && !bodyA->kinematic;
        const bool dynamicB = ownB == nullptr && !bodyB->kinematic;
        if (!dynamicA && !dynamicB) {
            return false;
        }
    }
    const int layerA = ownA ? ownA->desc.layer : bodyA->layer();
    const int layerB = ownB ? ownB->desc.layer : bodyB->layer();
    return matrix.collide(layerA, layerB);
}

PhysicsWorld::PhysicsWorld(float fixedTimeStep) : impl_(std::make_unique<Impl>(fixedTimeStep)) {}
PhysicsWorld::~PhysicsWorld() = default;

float PhysicsWorld::fixedTimeStep() const {
    return impl_->fixedStep;
}
void PhysicsWorld::setGravity(Vector3 gravity) {
    impl_->world->setGravity(bullet::toBt(gravity));
}
Vector3 PhysicsWorld::gravity() const {
    return bullet::toGlm(impl_->world->getGravity());
}
LayerCollisionMatrix& PhysicsWorld::layerMatrix() {
    return impl_->matrix;
}

// Re-inserting every object makes the broadphase pair them afresh through the filter.
void PhysicsWorld::refreshLayerMatrix() {
    for (auto& [id, body] : impl_->bodies) {
        impl_->removeBodyFromWorld(*body);
        impl_->addBodyToWorld(*body);
    }
    for (auto& [id, collider] : impl_->colliders) {
        // Solids on bodies were re-inserted with their body above; this handles colliders that
        // have an object of their own.
        if (collider->object && collider->object->isInWorld()) {
            impl_->unplace(*collider);
            impl_->place(*collider);
        }
    }
}

void PhysicsWorld::step() {
    impl_->beforeStep();
    // Zero substeps makes Bullet advance by exactly the given time in one step, with no remainder
    // carried over or interpolated.
    impl_->world->stepSimulation(impl_->fixedStep, 0, impl_->fixedStep);
    impl_->collectContacts();
}

std::vector<ContactEvent> PhysicsWorld::takeEvents() {
    // Leaves an empty queue behind. The result can include trigger exits queued between steps, for
    // example by destroyCollider.
    return std::exchange(impl_->events, {});
}

} // namespace engine
