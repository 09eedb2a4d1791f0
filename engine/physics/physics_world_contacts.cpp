/*
 * Records how fast bodies move just before a physics step and afterwards turns Bullet's contacts
 * into enter, stay and exit events. beforeStep has to run ahead of Bullet's step, because
 * collectContacts reads the velocities it stored, and by then the solver has already changed the
 * bodies' own. The sets touching and inside carry the pairs from one step to the next, and the
 * difference between old and new sets decides the events.
 */
#include "engine/physics/physics_world_impl.h"

#include <LinearMath/btTransformUtil.h>

namespace engine {
namespace {

using Pair = PhysicsWorld::Impl::Pair;

// Colliders 7 and 3 become {3, 7} whichever one Bullet lists first, so a pair has a single entry
// in a set.
Pair orderedPair(const ColliderRecord& a, const ColliderRecord& b) {
    return a.id < b.id ? Pair{a.id, b.id} : Pair{b.id, a.id};
}

Vector3 kinematicVelocity(const BodyRecord& body, float step) {
    btTransform target;
    body.motion->getWorldTransform(target);
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(body.rigidBody->getWorldTransform(), target, step, linear, angular);
    return bullet::toGlm(linear);
}

} // namespace

// Swapping the two also negates the velocity, which is the second collider's minus the first's. If
// either id finds no collider, the pair keeps its id order.
ContactEvent PhysicsWorld::Impl::triggerEvent(ContactEventType type, const Pair& pair, Vector3 relativeVelocity) const {
    const ColliderRecord* first = findCollider(pair.first);
    const ColliderRecord* second = findCollider(pair.second);
    const bool swap = first && second && !first->desc.isTrigger && second->desc.isTrigger;
    return swap ? ContactEvent{type, pair.second, pair.first, -relativeVelocity}
                : ContactEvent{type, pair.first, pair.second, relativeVelocity};
}

// A collider without a body counts as standing still.
Vector3 PhysicsWorld::Impl::velocityOf(const ColliderRecord& collider) const {
    return collider.body ? collider.body->velocityBeforeStep : Vector3{0.0f};
}

void PhysicsWorld::Impl::beforeStep() {
    for (auto& [id, body] : bodies) {
        body->velocityBeforeStep =
            body->kinematic ? kinematicVelocity(*body, fixedStep) : bullet::toGlm(body->rigidBody->getLinearVelocity());
    }
    syncAttachedTriggers();
    driveWheels();
}

// Reads the narrow phase's contact manifolds and turns their change since the last step into events.
// A solid pair touches while its manifold holds points; a trigger pair only while a point penetrates.
void PhysicsWorld::Impl::collectContacts() {
    std::set<Pair> nowTouching;
    std::set<Pair> nowInside;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // Looked up for each point, since two compound bodies can share one manifold while
            // several of their children touch.
            const ColliderRecord* a = colliderAt(manifold->getBody0(), point.m_index0);
            const ColliderRecord* b = colliderAt(manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            if (a->desc.isTrigger || b->desc.isTrigger) {
                if (point.getDistance() <= 0.0f) {
                    nowInside.insert(orderedPair(*a, *b));
                }
            } else {
                nowTouching.insert(orderedPair(*a, *b));
            }
        }
    }
    auto relative = [this](const Pair& pair) {
        const ColliderRecord* first = findCollider(pair.first);
        const ColliderRecord* second = findCollider(pair.second);
        return first && second ? velocityOf(*second) - velocityOf(*first) : Vector3{0.0f};
    };
    for (const Pair& pair : nowTouching) {
        if (!touching.contains(pair)) {
            events.push_back({ContactEventType::CollisionEnter, pair.first, pair.second, relative(pair)});
        }
    }
    for (const Pair& pair : touching) {
        if (!nowTouching.contains(pair)) {
            events.push_back({ContactEventType::CollisionExit, pair.first, pair.second, relative(pair)});
        }
    }
    for (const Pair& pair : nowInside) {
        const auto type = inside.contains(pair) ? ContactEventType::TriggerStay : ContactEventType::TriggerEnter;
        events.push_back(triggerEvent(type, pair, relative(pair)));
    }
    for (const Pair& pair : inside) {
        if (!nowInside.contains(pair)) {
            events.push_back(triggerEvent(ContactEventType::TriggerExit, pair, relative(pair)));
        }
    }
    // Replaced last, because the loops above still compare against the previous step's pairs.
    touching = std::move(nowTouching);
    inside = std::move(nowInside);
}

} // namespace engine
