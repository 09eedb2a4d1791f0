/*
 * Converts between the stored local pose and world space by walking up the parents on demand. No
 * world value is cached, so moving a parent shows in its descendants at the next read, at a cost
 * that grows with depth. World setters turn their input into the parent's space and store only
 * local values.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    owner_->setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applies scale first, then rotation, then translation: with scale 2 and position (1,0,0), the
    // unrotated point (1,0,0) becomes (3,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    // Normalizing keeps rounding errors from building up along the chain.
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vector3& world) {
    const Transform* p = parent();
    // For an unrotated, unscaled parent at (5,0,0), world (7,0,0) is stored as (2,0,0). The
    // parent's matrix must be invertible, so no scale up the chain may be zero.
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::transformDirection(const Vector3& local) const {
    return rotation() * local;
}

void Transform::copyLocalPose(const Transform& other) {
    // The owner stays as it is, so under a different parent the same local pose gives another
    // world pose.
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

} // namespace engine
