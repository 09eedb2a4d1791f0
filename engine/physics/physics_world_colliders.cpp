/*
 * Manages colliders, which take one of two forms in Bullet. An enabled solid collider on a body
 * becomes a child of that body's compound, while triggers and detached colliders get an object of
 * their own. Most changes follow one pattern: unplace the collider under its old settings, edit
 * the record, then place it under the new ones. That order matters because unplacing has to undo
 * what is really in the world, and because Bullet holds plain pointers to shapes that an edit may
 * free.
 */
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world_impl.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Leaves the scale out, since it is already built into the shape.
btTransform poseTransform(const Pose& pose) {
    return bullet::toBt(pose.position, pose.rotation);
}

// The centre is given before scaling, so centre (0, 1, 0) at scale 2 sits 2 above the collider's
// origin.
btTransform centerTransform(const ColliderRecord& collider) {
    return btTransform(btQuaternion::getIdentity(), toBt(collider.desc.center * collider.desc.pose.scale));
}

// Rejects a solid mesh on a body; a mesh that is a trigger passes. Callers run this before they
// change anything, so a throw leaves the collider as it was.
void checkAttachable(const ColliderShape& shape, BodyId body, bool isTrigger) {
    if (body != kNoId && !isTrigger && std::holds_alternative<MeshShape>(shape)) {
        throw std::invalid_argument("a triangle mesh collider cannot be attached to a body");
    }
}

// Keeps the list sorted by id, so the order of compound children does not depend on the order in
// which colliders were attached.
void insertById(std::vector<ColliderRecord*>& list, ColliderRecord* collider) {
    auto at = std::lower_bound(list.begin(), list.end(), collider,
                               [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    list.insert(at, collider);
}

} // namespace

// For a detached collider the pose is already in world space. On a body it is relative to the
// object's frame, not to the centre of mass, which objectTransform has taken out.
btTransform PhysicsWorld::Impl::ownObjectTransform(const ColliderRecord& collider) const {
    const btTransform local = poseTransform(collider.desc.pose) * centerTransform(collider);
    return collider.body ? objectTransform(*collider.body) * local : local;
}

// The collider must not be in the world when this runs, because the old shape is freed here. The
// scale is remembered so that later pose changes can tell whether the shape still fits.
void PhysicsWorld::Impl::rebuildShape(ColliderRecord& collider) {
    bullet::BuiltShape built = bullet::makeShape(collider.desc.shape, collider.desc.pose.scale);
    collider.shape = std::move(built.shape);
    collider.mesh = std::move(built.mesh);
    collider.scaleOfShape = collider.desc.pose.scale;
}

// Brings the collider into the world in the form its current settings call for; a disabled one is
// left out.
void PhysicsWorld::Impl::place(ColliderRecord& collider) {
    if (!collider.enabled) {
        return;
    }
    if (collider.solidOnBody()) {
        // The compound is rebuilt from the attached list, so the collider must already be in it
        // and marked enabled.
        rebuildCompound(*collider.body, nullptr);
        return;
    }
    // Made on first need and kept after unplace, so later placements reuse it.
    if (!collider.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, collider.shape.get());
        collider.object = std::make_unique<btRigidBody>(info);
        collider.object->setUserIndex(static_cast<int>(OwnerKind::Collider));
        collider.object->setUserPointer(&collider);
    }
    btRigidBody& object = *collider.object;
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.desc.isTrigger) {
        // Contacts are still found, but they push nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (collider.body) {
        // A trigger riding on a body: moved by us before every step, and always awake.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Set on each placement because the shape may have been replaced since the object was last in
    // the world.
    object.setCollisionShape(collider.shape.get());
    object.setCollisionFlags(flags);
    object.setWorldTransform(ownObjectTransform(collider));
    world->addRigidBody(&object, -1, -1);
    if (collider.body) {
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
}

// Looks at where the collider actually is rather than at its settings, and does nothing if it is
// nowhere. Call it before changing the trigger flag, body or shape. The collider stays in its
// body's attached list.
void PhysicsWorld::Impl::unplace(ColliderRecord& collider) {
    if (collider.object && collider.object->isInWorld()) {
        world->removeRigidBody(collider.object.get());
    }
    if (collider.body && std::ranges::find(collider.body->solids, &collider) != collider.body->solids.end()) {
        rebuildCompound(*collider.body, &collider);
    }
}

void PhysicsWorld::Impl::syncAttachedTriggers() {
    for (auto& [id, collider] : colliders) {
        if (collider->body && collider->object && collider->object->isInWorld()) {
            // These objects have no motion state, so a body's movement reaches its triggers
            // through this copy.
            collider->object->setWorldTransform(ownObjectTransform(*collider));
        }
    }
}

// Queues an exit for pairs with this collider on either side and drops them, so the same exit is
// not reported again.
void PhysicsWorld::Impl::exitTriggerContactsOf(ColliderId id) {
    for (auto it = inside.begin(); it != inside.end();) {
        if (it->first == id || it->second == id) {
            events.push_back(triggerEvent(ContactEventType::TriggerExit, *it, Vector3{0.0f}));
            it = inside.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike the trigger version, this queues no event.
void PhysicsWorld::Impl::forgetContactsOf(ColliderId id) {
    std::erase_if(touching, [id](const Pair& pair) { return pair.first == id || pair.second == id; });
}

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) {
    BodyRecord* body = impl_->findBody(desc.body);
    // An unknown body id counts as no body: the collider is created detached, and a mesh is then
    // allowed.
    checkAttachable(desc.shape, body ? desc.body : kNoId, desc.isTrigger);
    auto record = std::make_unique<ColliderRecord>();
    ColliderRecord& collider = *record;
    collider.desc = desc;
    collider.desc.body = body ? desc.body : kNoId;
    // Out-of-range layers are clamped here, so -1 becomes 0, whereas setLayer ignores them.
    collider.desc.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
    // Built before the record is stored anywhere, so a shape that cannot be made leaves no trace
    // in the world.
    impl_->rebuildShape(collider);
    collider.id = ++impl_->nextId;
    collider.body = body;
    impl_->colliders.emplace(collider.id, std::move(record));
    if (body) {
        // Has to come before place, which finds a body's solids through this list.
        insertById(body->attached, &collider);
    }
    impl_->place(collider);
    return collider.id;
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr) {
        return;
    }
    impl_->exitTriggerContactsOf(id);
    impl_->forgetContactsOf(id);
    // Takes the shape out of Bullet while the record that owns it still exists; erasing the record
    // comes last.
    impl_->unplace(*collider);
    if (collider->body) {
        std::erase(collider->body->attached, collider);
    }
    impl_->colliders.erase(id);
}

bool PhysicsWorld::hasCollider(ColliderId id) const {
    return impl_->findCollider(id) != nullptr;
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider != nullptr && collider->enabled;
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr || collider->enabled == enabled) {
        return;
    }
    if (!enabled) {
        impl_->exitTriggerContactsOf(id);
        impl_->forgetContactsOf(id);
        impl_->unplace(*collider);
        collider->enabled = false;
    } else {
        // Set before placing, because both place and rebuildCompound skip disabled colliders.
        collider->enabled = true;
        impl_->place(*collider);
    }
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider != nullptr && collider->desc.isTrigger;
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr || collider->desc.isTrigger == trigger) {
        return;
    }
    checkAttachable(collider->desc.shape, collider->desc.body, trigger);
    // On a body this moves the collider between the two forms: a solid leaves the compound and
    // gets its own object, or the other way round.
    impl_->unplace(*collider);
    collider->desc.isTrigger = trigger;
    impl_->place(*collider);
}

int PhysicsWorld::layer(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider ? collider->desc.layer : 0;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr || !LayerCollisionMatrix::valid(layer) || collider->desc.layer == layer) {
        return;
    }
    // The layer is consulted when pairs form, so the collider is re-inserted to have its pairs
    // judged again.
    impl_->unplace(*collider);
    collider->desc.layer = layer;
    impl_->place(*collider);
}

PhysicsMaterial PhysicsWorld::material(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider ? collider->desc.material : PhysicsMaterial{};
}

void PhysicsWorld::setMaterial(ColliderId id, const PhysicsMaterial& material) {
    if (ColliderRecord* collider = impl_->findCollider(id)) {
        // Re-inserting drops the cached contact points, which carry the old friction.
        impl_->unplace(*collider);
        collider->desc.material = material;
        impl_->place(*collider);
    }
}

BodyId PhysicsWorld::attachedBody(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider ? collider->desc.body : kNoId;
}

void PhysicsWorld::setAttachedBody(ColliderId id, BodyId bodyId, const Pose& pose) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr) {
        return;
    }
    BodyRecord* body = impl_->findBody(bodyId);
    checkAttachable(collider->desc.shape, body ? bodyId : kNoId, collider->desc.isTrigger);
    // Runs while the collider still points at its old body, so that body's shape is rebuilt
    // without it.
    impl_->unplace(*collider);
    if (collider->body) {
        std::erase(collider->body->attached, collider);
    }
    collider->body = body;
    collider->desc.body = body ? bodyId : kNoId;
    // The pose is relative to the new body, or in world space when there is none.
    collider->desc.pose = pose;
    if (collider->scaleOfShape != pose.scale) {
        impl_->rebuildShape(*collider);
    }
    if (body) {
        insertById(body->attached, collider);
    }
    impl_->place(*collider);
}

void PhysicsWorld::setColliderPose(ColliderId id, const Pose& pose) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr) {
        return;
    }
    // A solid on a body shapes the compound, the centre of mass and the inertia, so moving it
    // needs a full rebuild. Otherwise, with the scale unchanged, moving the object is enough.
    if (collider->scaleOfShape != pose.scale || collider->solidOnBody()) {
        impl_->unplace(*collider);
        collider->desc.pose = pose;
        if (collider->scaleOfShape != pose.scale) {
            impl_->rebuildShape(*collider);
        }
        impl_->place(*collider);
        return;
    }
    collider->desc.pose = pose;
    if (collider->object && collider->object->isInWorld()) {
        collider->object->setWorldTransform(impl_->ownObjectTransform(*collider));
        // Updates the bounds right away. For a disabled collider only the stored pose changes, and
        // it is used at the next placement.
        impl_->world->updateSingleAabb(collider->object.get());
    }
}

Pose PhysicsWorld::colliderPose(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider ? collider->desc.pose : Pose{};
}

void PhysicsWorld::setShape(ColliderId id, const ColliderShape& shape, Vector3 center) {
    ColliderRecord* collider = impl_->findCollider(id);
    if (collider == nullptr) {
        return;
    }
    checkAttachable(shape, collider->desc.body, collider->desc.isTrigger);
    bullet::BuiltShape built = bullet::makeShape(shape, collider->desc.pose.scale); // may throw: nothing changed yet
    // The compound or the collider's own object still points at the old shape, so it has to leave
    // the world before the shape is replaced below.
    impl_->unplace(*collider);
    collider->desc.shape = shape;
    collider->desc.center = center;
    collider->shape = std::move(built.shape);
    collider->mesh = std::move(built.mesh);
    collider->scaleOfShape = collider->desc.pose.scale;
    impl_->place(*collider);
}

void* PhysicsWorld::userData(ColliderId id) const {
    const ColliderRecord* collider = impl_->findCollider(id);
    return collider ? collider->desc.userData : nullptr;
}

} // namespace engine
