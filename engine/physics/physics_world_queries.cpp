/*
 * Answers ray, line and sphere queries with collider ids instead of Bullet objects. Rays and lines
 * go through Impl::castRay, which the wheels use too: NearestRay keeps the closest hit, and its
 * fraction then gives the point and distance. Sphere queries run a contact test with a temporary
 * object. Both callbacks switch off Bullet's own filtering by object and ask QueryFilter about
 * each collider, since one compound body can hold colliders on different layers.
 */
#include "engine/physics/physics_world_impl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

using bullet::toBt;
using bullet::toGlm;

// Rays longer than this are cut: the world is a building, and Bullet loses precision far out.
constexpr float kLongestRay = 100000.0f;

struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;
    const BodyRecord* skipBody = nullptr;

    // The mask has one bit per layer, so layer 3 needs the bit of value 8, and a layer must lie
    // between 0 and 31 for the shift to be defined. A skipped body leaves out all its colliders,
    // triggers included.
    bool accepts(const ColliderRecord* collider) const {
        return collider != nullptr && collider->enabled && (mask & (1u << collider->desc.layer)) != 0 &&
               (triggers == QueryTriggers::Collide || !collider->desc.isTrigger) &&
               (skipBody == nullptr || collider->body != skipBody);
    }
};

// The nearest accepted hit; an exact tie goes to the lower collider id so results never depend on tree order.
class NearestRay : public btCollisionWorld::RayResultCallback {
public:
    explicit NearestRay(QueryFilter filter) : filter_(filter) {
        // Triangles count only from their front, so a ray that starts behind a mesh's face passes
        // out through it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    // A rejected hit leaves m_closestHitFraction as it was, so Bullet keeps searching behind it.
    // Shortening the ray there would let a filtered trigger hide the wall beyond.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child's index as the triangle index.
        // A plain convex shape comes without shape info and gives -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* collider = PhysicsWorld::Impl::colliderAt(result.m_collisionObject, child);
        if (!filter_.accepts(collider)) {
            return m_closestHitFraction;
        }
        // The closest fraction starts at 1, so a first hit at the very end of the ray equals it
        // while hit_ is still null. The null check keeps the id comparison from reading through
        // that pointer.
        const bool tie = hit_ != nullptr && result.m_hitFraction == m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction || (tie && collider->id > hit_->id)) {
            return m_closestHitFraction;
        }
        hit_ = collider;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // A local normal needs only the object's rotation, because a direction has no position.
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    const ColliderRecord* hit() const { return hit_; }
    // A normal of nearly zero length is returned as it is, since normalizing it would divide by
    // about zero.
    btVector3 normal() const { return normal_.fuzzyZero() ? normal_ : normal_.normalized(); }

private:
    QueryFilter filter_;
    const ColliderRecord* hit_ = nullptr;
    btVector3 normal_{0.0f, 0.0f, 0.0f};
};

// Gathers the colliders that touch the probe. The set drops repeats from several contact points on
// one collider and keeps the ids ascending.
class SphereOverlap : public btCollisionWorld::ContactResultCallback {
public:
    SphereOverlap(QueryFilter filter, const btCollisionObject& probe) : filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet can also report points that are close but still apart, and these are no overlap.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The probe may come as either side of the contact, so the child index must be taken from
        // the same side as the other object.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObject* other = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        const ColliderRecord* collider = PhysicsWorld::Impl::colliderAt(other, probeFirst ? secondIndex : firstIndex);
        if (filter_.accepts(collider)) {
            found.insert(collider->id);
        }
        return 0.0f;
    }

    std::set<ColliderId> found;

private:
    QueryFilter filter_;
    const btCollisionObject& probe_;
};

} // namespace

std::optional<PhysicsWorld::Impl::RayResult> PhysicsWorld::Impl::castRay(const btVector3& from, const btVector3& to,
                                                                         LayerMask mask, QueryTriggers triggers,
                                                                         const BodyRecord* skipBody) const {
    NearestRay callback(QueryFilter{mask, triggers, skipBody});
    world->rayTest(from, to, callback);
    if (callback.hit() == nullptr) {
        return std::nullopt;
    }
    const float fraction = callback.m_closestHitFraction;
    RayResult result;
    // The fraction runs from 0 at the start to 1 at the end: a hit at 0.25 on a ray of 8 units
    // lies 2 units along it.
    result.hit.point = toGlm(from.lerp(to, fraction));
    result.hit.normal = toGlm(callback.normal());
    result.hit.distance = fraction * (to - from).length();
    result.hit.collider = callback.hit()->id;
    result.object = callback.m_collisionObject;
    result.fraction = fraction;
    return result;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well as zero or negative input.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    // The direction need not be a unit vector: (0, 0, 5) with a maxDistance of 10 ends 10 units
    // along z. An infinite distance is cut to kLongestRay.
    const Vector3 end = origin + direction / length * std::min(maxDistance, kLongestRay);
    auto result = impl_->castRay(toBt(origin), toBt(end), mask, triggers, nullptr);
    return result ? std::optional<RaycastHit>(result->hit) : std::nullopt;
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vector3 start, Vector3 end, LayerMask mask,
                                                 QueryTriggers triggers) const {
    if (!(glm::length(end - start) > 1e-6f)) {
        return std::nullopt;
    }
    auto result = impl_->castRay(toBt(start), toBt(end), mask, triggers, nullptr);
    return result ? std::optional<RaycastHit>(result->hit) : std::nullopt;
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(Vector3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) const {
    // A zero or negative radius becomes a tiny sphere, so the query acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap callback(QueryFilter{mask, triggers, nullptr}, probe);
    impl_->world->contactTest(&probe, callback);
    return {callback.found.begin(), callback.found.end()};
}

std::size_t PhysicsWorld::overlapSphere(Vector3 center, float radius, std::span<ColliderId> results, LayerMask mask,
                                        QueryTriggers triggers) const {
    const std::vector<ColliderId> found = overlapSphere(center, radius, mask, triggers);
    // Returns how many ids were written, not how many were found: with five overlaps and room for
    // three, the three lowest ids are stored and the result is 3.
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return count;
}

} // namespace engine
