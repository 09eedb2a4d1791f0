#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"

#include <glm/mat4x4.hpp>

namespace engine {

class GameObject;

// The pose of a game object relative to its parent, and its world pose computed through the parents.
// The hierarchy itself (parent, children) belongs to the GameObject; Transform reaches it through its owner.
// A Weak<Transform> answers "gone" with its object: the transform is a member of the object and dies with it.
class Transform : public Trackable {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    void setLocalRotation(const Quaternion& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 position() const;
    Quaternion rotation() const;
    // World scale as the product of the scales up the chain (exact without skew).
    Vector3 lossyScale() const;
    void setPosition(const Vector3& world);
    void setRotation(const Quaternion& world);
    void setPositionAndRotation(const Vector3& world, const Quaternion& rotation);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    // Rotates a direction from local into world space (scale ignored).
    Vector3 transformDirection(const Vector3& local) const;
    Vector3 forward() const { return transformDirection(kForward); }
    Vector3 right() const { return transformDirection(kRight); }
    Vector3 up() const { return transformDirection(kUp); }

    // Copies the local pose of another transform.
    void copyLocalPose(const Transform& other);

private:
    GameObject* owner_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = identityRotation();
    Vector3 localScale_{1.0f};
};

} // namespace engine
