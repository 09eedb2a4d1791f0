/*
 * Manages rigid bodies: their creation, pose, mass, motion and forces. Bullet places a body's
 * origin at its centre of mass, while callers work in the object's own frame, so poses pass
 * through objectTransform on the way out and setObjectTransform or placeAt on the way in. The
 * enabled solid colliders of a body are merged into one shape by rebuildCompound, which also
 * renews the centre of mass, inertia, flags and vehicle. Changes that affect pairing take the body
 * out of the world and add it again, since the overlap filter is asked when pairs form.
 */
#include "engine/physics/physics_world_impl.h"

#include <algorithm>

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Bullet treats a mass of zero as immovable, so zero and negative masses are raised to this value.
constexpr float kMinimumMass = 1e-4f;

// Multiplied on the right of a transform, this shifts it along that transform's own axes.
btTransform offsetBy(Vector3 offset) {
    return btTransform(btQuaternion::getIdentity(), toBt(offset));
}

// Scales the centre, then rotates it, then adds the position. With position (1, 0, 0), centre (0,
// 1, 0), scale 2 and no rotation the result is (1, 2, 0).
Vector3 colliderCenterInBody(const ColliderRecord& collider) {
    const Pose& pose = collider.desc.pose;
    return pose.position + pose.rotation * (collider.desc.center * pose.scale);
}

// A plain mean that ignores size: centres at x = 0 and x = 4 give 2, however large either collider
// is. An empty list gives zero without dividing.
Vector3 meanCenter(const std::vector<ColliderRecord*>& solids) {
    Vector3 sum{0.0f};
    for (const ColliderRecord* collider : solids) {
        sum += colliderCenterInBody(*collider);
    }
    return solids.empty() ? sum : sum / static_cast<float>(solids.size());
}

btVector3 inertiaOf(const BodyRecord& body) {
    // Stays zero for a body without solids. Bullet takes zero inertia as infinite, so torque does
    // not turn such a body.
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (body.solids.size() == 1) {
        // One child: its own exact inertia rather than the compound's box estimate.
        body.solids.front()->shape->calculateLocalInertia(body.mass, inertia);
    } else if (!body.solids.empty()) {
        body.compound->calculateLocalInertia(body.mass, inertia);
    }
    return inertia;
}

// Fast bodies sweep a sphere a little smaller than their thinnest half-size once a step moves them that far.
void applyContinuousCollision(const BodyRecord& body) {
    btRigidBody& rigidBody = *body.rigidBody;
    btVector3 low;
    btVector3 high;
    rigidBody.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float thinnest = std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
    // Half-sizes (1, 0.5, 0.25) give a motion threshold of 0.125 and a sphere radius of 0.2. A
    // threshold of zero switches the sweep off in Bullet.
    const bool on = body.continuousCollision && !body.solids.empty() && thinnest > 0.0f;
    rigidBody.setCcdMotionThreshold(on ? thinnest * 0.5f : 0.0f);
    rigidBody.setCcdSweptSphereRadius(on ? thinnest * 0.8f : 0.0f);
}

// A lone collider centred on the body is used as it is: Bullet sweeps only plain convex shapes for fast bodies.
btCollisionShape* shapeForBody(const BodyRecord& body) {
    if (body.compound->getNumChildShapes() == 1) {
        const btTransform& child = body.compound->getChildTransform(0);
        // With an automatic centre of mass a lone collider always has a zero offset, so only its
        // rotation can keep the compound in use here. A centre set by hand usually brings the
        // compound back.
        if (child.getOrigin().fuzzyZero() && child.getRotation() == btQuaternion::getIdentity()) {
            return body.compound->getChildShape(0);
        }
    }
    return body.compound.get();
}

// Null both for an unknown id and for a kinematic body, so the velocity setters, forces, sleep and
// wakeUp ignore the two alike.
BodyRecord* dynamicBody(const PhysicsWorld::Impl& impl, BodyId id) {
    BodyRecord* body = impl.findBody(id);
    return body != nullptr && !body->kinematic ? body : nullptr;
}

} // namespace

// Undoes the centre of mass offset: a centre at (0, 1, 0) and an unrotated Bullet body at (0, 5,
// 0) put the object at (0, 4, 0).
btTransform PhysicsWorld::Impl::objectTransform(const BodyRecord& body) const {
    btTransform transform;
    if (body.kinematic) {
        // For a kinematic body the motion state holds the pose last asked for, which Bullet's own
        // transform reaches during the next step. Reading it here lets callers get back what they
        // set.
        body.motion->getWorldTransform(transform);
    } else {
        transform = body.rigidBody->getWorldTransform();
    }
    return transform * offsetBy(-body.centerOfMass);
}

void PhysicsWorld::Impl::setObjectTransform(BodyRecord& body, const btTransform& objectTransform) {
    const btTransform transform = objectTransform * offsetBy(body.centerOfMass);
    body.motion->setWorldTransform(transform);
    if (body.kinematic) {
        return; // Bullet moves it there during the next step, with the matching velocity
    }
    body.rigidBody->setWorldTransform(transform);
    // Bullet writes motion states from the interpolation transform, so it has to move along with
    // the world transform.
    body.rigidBody->setInterpolationWorldTransform(transform);
    if (body.rigidBody->isInWorld()) {
        // Gives the broadphase the new bounds now rather than at the next step.
        world->updateSingleAabb(body.rigidBody.get());
        body.rigidBody->activate(true);
    }
}

// Unlike setObjectTransform this moves a kinematic body at once too, so Bullet derives no velocity
// from the move. It neither updates the bounds nor wakes the body; callers re-insert the body
// afterwards if it was in the world.
void PhysicsWorld::Impl::placeAt(BodyRecord& body, const btTransform& objectTransform) {
    const btTransform transform = objectTransform * offsetBy(body.centerOfMass);
    body.motion->setWorldTransform(transform);
    body.rigidBody->setWorldTransform(transform);
    body.rigidBody->setInterpolationWorldTransform(transform);
}

// Rebuilds the body's shape from its attached colliders and leaves the object where it was. The
// leaving collider is still in the attached list at this point, so it has to be named to be left
// out.
void PhysicsWorld::Impl::rebuildCompound(BodyRecord& body, const ColliderRecord* leaving) {
    // Has to be read before the centre of mass changes, because the conversion uses the current
    // one.
    const btTransform object = objectTransform(body);
    const bool wasInWorld = body.rigidBody->isInWorld();
    if (wasInWorld) {
        // Removal drops the pairs and contact points that were computed against the old shape.
        removeBodyFromWorld(body);
    }
    body.solids.clear();
    for (ColliderRecord* collider : body.attached) {
        if (collider != leaving && collider->enabled && !collider->desc.isTrigger) {
            // The attached list is sorted by id, and compound children are added in this order,
            // which colliderAt relies on to map a child index to a collider.
            body.solids.push_back(collider);
        }
    }
    if (body.autoCenterOfMass) {
        body.centerOfMass = meanCenter(body.solids);
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderRecord* collider : body.solids) {
        // Children are placed relative to the centre of mass, which is the origin in Bullet.
        // Colliders centred at x = 0 and x = 4 with an automatic centre of 2 become children at -2
        // and 2.
        const Vector3 offset = colliderCenterInBody(*collider) - body.centerOfMass;
        compound->addChildShape(bullet::toBt(offset, collider->desc.pose.rotation), collider->shape.get());
    }
    body.compound = std::move(compound);
    body.rigidBody->setCollisionShape(shapeForBody(body));
    // The centre may have moved, so Bullet's transform is worked out again from the saved object
    // pose.
    placeAt(body, object);
    // Comes after the new shape is set, since the inertia and the swept sphere are both derived
    // from it.
    applyMassAndFlags(body);
    if (!body.wheels.empty()) {
        rebuildVehicle(body);
    }
    if (wasInWorld) {
        addBodyToWorld(body);
    }
}

// Writes the record's mass, kinematic, gravity and sweep settings to the Bullet body. It does not
// renew pairs, so a change of the kinematic flag also needs the re-insertion that refreshBody
// does.
void PhysicsWorld::Impl::applyMassAndFlags(BodyRecord& body) {
    btRigidBody& rigidBody = *body.rigidBody;
    int flags = rigidBody.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.kinematic) {
        rigidBody.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Bullet marks a body of zero mass as static. The kinematic flag must stand alone instead,
        // so that Bullet reads the motion state and derives a velocity from it.
        flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
    } else {
        rigidBody.setMassProps(body.mass, inertiaOf(body));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigidBody.setCollisionFlags(flags);
    // Recomputes the world-space inertia from the new local values and the current rotation.
    rigidBody.updateInertiaTensor();
    if (body.useGravity) {
        rigidBody.setFlags(rigidBody.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigidBody.setGravity(world->getGravity());
    } else {
        // The flag keeps Bullet from giving the body the world's gravity when it is added or when
        // that gravity changes; the zero below clears what is already stored.
        rigidBody.setFlags(rigidBody.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigidBody.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    applyContinuousCollision(body);
}

void PhysicsWorld::Impl::addBodyToWorld(BodyRecord& body) {
    // Group and mask are left fully open because the overlap filter decides.
    world->addRigidBody(body.rigidBody.get(), -1, -1);
    if (body.kinematic || body.vehicle || body.neverSleeps) {
        // Forced, because Bullet's ordinary setter does not leave the state that disables
        // deactivation, and the branch below has to be able to undo it. As a result, re-adding a
        // sleeping body wakes it.
        body.rigidBody->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.rigidBody->forceActivationState(ACTIVE_TAG);
        body.rigidBody->activate(true);
    }
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodyRecord& body) {
    if (body.rigidBody->isInWorld()) {
        world->removeRigidBody(body.rigidBody.get());
    }
}

// Used when mass or the kinematic flag changes. Bullet sorts bodies into static and moving ones as
// they are added, and pairAllowed looks at the kinematic flag, so the body has to go in afresh.
void PhysicsWorld::Impl::refreshBody(BodyRecord& body) {
    removeBodyFromWorld(body);
    applyMassAndFlags(body);
    if (!body.wheels.empty()) {
        rebuildVehicle(body);
    }
    addBodyToWorld(body);
}

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    // Bodies and colliders draw from the same counter, so an id handed out for one is not reused
    // for the other.
    body.id = ++impl_->nextId;
    body.mass = std::max(desc.mass, kMinimumMass);
    body.kinematic = desc.isKinematic;
    body.useGravity = desc.useGravity;
    body.continuousCollision = desc.continuousCollision;
    body.neverSleeps = desc.neverSleeps;
    body.compound = std::make_unique<btCompoundShape>();
    // The pose's scale is not used; a body has a position and a rotation.
    const btTransform transform = bullet::toBt(desc.pose.position, desc.pose.rotation);
    body.motion = std::make_unique<btDefaultMotionState>(transform);
    // Inertia is left at zero here; applyMassAndFlags sets the mass properties below.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, body.motion.get(), body.compound.get());
    body.rigidBody = std::make_unique<btRigidBody>(info);
    body.rigidBody->setUserIndex(static_cast<int>(OwnerKind::Body));
    // The pointer stays good when the record moves into the map, because only the owning pointer
    // moves, not the record.
    body.rigidBody->setUserPointer(&body);
    // Linear speed first, then angular: a body below 0.2 and 0.25 radians per second becomes a
    // candidate for sleep.
    body.rigidBody->setSleepingThresholds(0.2f, 0.25f);
    impl_->applyMassAndFlags(body);
    impl_->addBodyToWorld(body);
    const BodyId id = body.id;
    impl_->bodies.emplace(id, std::move(record));
    return id;
}

// Wheels and joints go first, as they refer to the body. The colliders are then detached at their
// present world pose and live on as static ones.
void PhysicsWorld::destroyBody(BodyId id) {
    BodyRecord* body = impl_->findBody(id);
    if (body == nullptr) {
        return;
    }
    // Ends because destroyWheel takes the wheel out of this list.
    while (!body->wheels.empty()) {
        destroyWheel(body->wheels.back()->id);
    }
    impl_->destroyJointsOf(*body);
    const btTransform object = impl_->objectTransform(*body);
    // Iterates over a copy, since setAttachedBody erases from the body's own list.
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(body->attached)) {
        // A body at (0, 5, 0) without rotation and a collider at (1, 0, 0) in it give a world
        // position of (1, 5, 0). The scale is carried over unchanged, so the shape need not be
        // built again.
        const btTransform world = object * bullet::toBt(collider->desc.pose.position, collider->desc.pose.rotation);
        Pose pose{toGlm(world.getOrigin()), toGlm(world.getRotation()), collider->desc.pose.scale};
        setAttachedBody(collider->id, kNoId, pose);
    }
    impl_->removeBodyFromWorld(*body);
    impl_->bodies.erase(id);
}

bool PhysicsWorld::hasBody(BodyId id) const {
    return impl_->findBody(id) != nullptr;
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    if (body == nullptr) {
        return {};
    }
    const btTransform transform = impl_->objectTransform(*body);
    return {toGlm(transform.getOrigin()), toGlm(transform.getRotation()), Vector3{1.0f}};
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    if (BodyRecord* body = impl_->findBody(id)) {
        impl_->setObjectTransform(*body, bullet::toBt(pose.position, pose.rotation));
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    if (BodyRecord* body = impl_->findBody(id)) {
        // A kinematic body keeps this mass in its record, and it takes effect once the body turns
        // dynamic.
        body->mass = std::max(mass, kMinimumMass);
        impl_->refreshBody(*body);
    }
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body != nullptr && body->kinematic;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* body = impl_->findBody(id);
    if (body == nullptr || body->kinematic == kinematic) {
        return;
    }
    // Read before the flag flips, because objectTransform chooses its source by that flag.
    const btTransform object = impl_->objectTransform(*body);
    body->kinematic = kinematic;
    if (kinematic) {
        body->rigidBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->rigidBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // A body turning dynamic lands at once on any kinematic pose it had not yet reached; one
    // turning kinematic gets its present pose as the target.
    impl_->setObjectTransform(*body, object);
    impl_->refreshBody(*body);
}

bool PhysicsWorld::useGravity(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body != nullptr && body->useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    if (BodyRecord* body = impl_->findBody(id)) {
        body->useGravity = useGravity;
        impl_->applyMassAndFlags(*body);
        // A sleeping body would otherwise stay hanging after gravity is switched on.
        body->rigidBody->activate(true);
    }
}

Vector3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body ? toGlm(body->rigidBody->getLinearVelocity()) : Vector3{0.0f};
}

void PhysicsWorld::setVelocity(BodyId id, Vector3 velocity) {
    if (BodyRecord* body = dynamicBody(*impl_, id)) {
        body->rigidBody->setLinearVelocity(toBt(velocity));
        body->rigidBody->activate(true);
    }
}

Vector3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body ? toGlm(body->rigidBody->getAngularVelocity()) : Vector3{0.0f};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vector3 angularVelocity) {
    if (BodyRecord* body = dynamicBody(*impl_, id)) {
        body->rigidBody->setAngularVelocity(toBt(angularVelocity));
        body->rigidBody->activate(true);
    }
}

Vector3 PhysicsWorld::centerOfMass(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body ? body->centerOfMass : Vector3{0.0f};
}

void PhysicsWorld::setCenterOfMass(BodyId id, Vector3 localCenter) {
    if (BodyRecord* body = impl_->findBody(id)) {
        // The object stays where it is; only the point the body turns about moves.
        const btTransform object = impl_->objectTransform(*body);
        // Cleared first, or rebuildCompound would replace the given point with the colliders'
        // mean.
        body->autoCenterOfMass = false;
        body->centerOfMass = localCenter;
        // rebuildCompound reads the object pose back through the new centre, so Bullet's transform
        // must match it already. Moving the centre from zero to (0, 1, 0) without this would shift
        // an unrotated object down by 1.
        impl_->placeAt(*body, object);
        impl_->rebuildCompound(*body, nullptr);
    }
}

Vector3 PhysicsWorld::worldCenterOfMass(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    if (body == nullptr) {
        return Vector3{0.0f};
    }
    return toGlm((impl_->objectTransform(*body) * offsetBy(body->centerOfMass)).getOrigin());
}

bool PhysicsWorld::continuousCollision(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body != nullptr && body->continuousCollision;
}

void PhysicsWorld::setContinuousCollision(BodyId id, bool on) {
    if (BodyRecord* body = impl_->findBody(id)) {
        body->continuousCollision = on;
        applyContinuousCollision(*body);
    }
}

bool PhysicsWorld::neverSleeps(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body != nullptr && body->neverSleeps;
}

void PhysicsWorld::setNeverSleeps(BodyId id, bool neverSleeps) {
    BodyRecord* body = impl_->findBody(id);
    if (body == nullptr || body->neverSleeps == neverSleeps) {
        return;
    }
    body->neverSleeps = neverSleeps;
    if (neverSleeps) {
        body->rigidBody->forceActivationState(DISABLE_DEACTIVATION);
    } else if (!body->kinematic && !body->vehicle) {
        // Kinematic bodies and vehicles are left out because they have to stay awake whatever this
        // setting says.
        body->rigidBody->forceActivationState(ACTIVE_TAG);
    }
    body->rigidBody->activate(true);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRecord* body = impl_->findBody(id);
    return body != nullptr && !body->kinematic && body->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::sleep(BodyId id) {
    if (BodyRecord* body = dynamicBody(*impl_, id); body && !body->vehicle && !body->neverSleeps) {
        // Cleared so that the body does not resume its old motion when something wakes it.
        body->rigidBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->rigidBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->rigidBody->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::wakeUp(BodyId id) {
    if (BodyRecord* body = dynamicBody(*impl_, id)) {
        body->rigidBody->activate(true);
    }
}

void PhysicsWorld::addForce(BodyId id, Vector3 force, ForceMode mode) {
    BodyRecord* body = dynamicBody(*impl_, id);
    if (body == nullptr) {
        return;
    }
    btRigidBody& rigidBody = *body->rigidBody;
    rigidBody.activate(true);
    // Forces act over the next step, impulses change the velocity at once. For a mass of 2, a step
    // of 0.02 and a value of 10, the speed gained is 0.1 for Force, 0.2 for Acceleration, 5 for
    // Impulse and 10 for VelocityChange.
    switch (mode) {
    case ForceMode::Force:
        rigidBody.applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        rigidBody.applyCentralForce(toBt(force * body->mass));
        break;
    case ForceMode::Impulse:
        rigidBody.applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        rigidBody.applyCentralImpulse(toBt(force * body->mass));
        break;
    }
}

void PhysicsWorld::addForceAtPosition(BodyId id, Vector3 force, Vector3 position, ForceMode mode) {
    BodyRecord* body = dynamicBody(*impl_, id);
    if (body == nullptr) {
        return;
    }
    btRigidBody& rigidBody = *body->rigidBody;
    rigidBody.activate(true);
    // Bullet wants the point relative to the centre of mass, in world axes. An arm of (1, 0, 0)
    // with a force of (0, 10, 0) gives a torque of (0, 0, 10).
    const btVector3 arm = toBt(position) - rigidBody.getCenterOfMassPosition();
    const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 amount = toBt(scaleByMass ? force * body->mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rigidBody.applyForce(amount, arm);
    } else {
        rigidBody.applyImpulse(amount, arm);
    }
}

void PhysicsWorld::addExplosionForce(BodyId id, float force, Vector3 center, float radius, ForceMode mode) {
    if (dynamicBody(*impl_, id) == nullptr) {
        return;
    }
    const Vector3 offset = worldCenterOfMass(id) - center;
    const float distance = glm::length(offset);
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // With radius 10 and distance 4 the factor is 0.6, so a force of 100 becomes 60. A radius of
    // zero or less means no limit and no falloff.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the very centre there is no direction to normalise, so the push goes up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : kUp;
    // Applied at the centre of mass, so the explosion adds no spin.
    addForce(id, direction * (force * falloff), mode);
}

} // namespace engine
