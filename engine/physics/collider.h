#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {

class PhysicsSystem;
class Rigidbody;

// A shape of the physics world on this object, in the world while the component is enabled and active.
// It attaches to the nearest enabled Rigidbody on the object or its parents, and is static without one.
// Its layer and tag are those of the object.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);

    int layer() const;
    const std::string& tag() const;
    Rigidbody* attachedRigidbody() const { return body_; }
    // Kept for the collider's time in the world; kNoId while it is out of it. Queries sort by it.
    ColliderId id() const { return id_; }

    virtual ColliderShape shape() const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other);

    void onEnable() override;
    void onDisable() override;
    // Pushes a changed shape to the world.
    void shapeChanged();
    // Whether the shape may ride on a body; one that may not stays static under a Rigidbody.
    virtual bool attachable() const { return true; }

private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    PhysicsMaterial material_;
    Vector3 center_{0.0f};
    PhysicsSystem* system_ = nullptr;
    ColliderId id_ = kNoId;
    Rigidbody* body_ = nullptr;
    Pose pushedPose_;
    int pushedLayer_ = 0;
};

class BoxCollider : public CloneableComponent<BoxCollider, Collider> {
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);
    ColliderShape shape() const override { return BoxShape{size_ * 0.5f}; }

private:
    Vector3 size_{1.0f};
};

class SphereCollider : public CloneableComponent<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override { return SphereShape{radius_}; }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public CloneableComponent<CapsuleCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; } // 0 x, 1 y, 2 z
    void setDirection(int direction);
    ColliderShape shape() const override { return CapsuleShape{radius_, height_, direction_}; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A triangle mesh: convex (its points' hull, allowed on a body) or not (static only).
class MeshCollider : public CloneableComponent<MeshCollider, Collider> {
public:
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    void setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    ColliderShape shape() const override;

protected:
    bool attachable() const override { return convex_; }

private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace engine
