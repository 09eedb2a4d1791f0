/*
 * Holds the settings of the collider components and passes changes on to the physics world. Each
 * setter stores its value first and touches the world only while system_ is set, so a collider
 * outside the world can be configured freely. Changes of size, center or mesh all go through
 * shapeChanged, which asks the concrete class for its description through the virtual shape().
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"

namespace engine {

// The world links (system_, id_, body_) keep their defaults, so a copy never acts on the
// original's entry in the world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_), center_(other.center_) {}

void Collider::onEnable() {
    PhysicsSystem::of(engine()).addCollider(*this);
}

void Collider::onDisable() {
    if (system_) {
        system_->removeCollider(*this);
    }
}

int Collider::layer() const {
    return gameObject().layer();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

void Collider::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (system_) {
        system_->world().setTrigger(id_, trigger);
    }
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (system_) {
        system_->world().setMaterial(id_, material);
    }
}

void Collider::setCenter(Vector3 center) {
    center_ = center;
    shapeChanged();
}

// Runs after the member is stored, so attachable() and shape() already give the new state. Turning
// convex off on a MeshCollider therefore refreshes both before and after the shape is set; turning
// it on refreshes only after.
void Collider::shapeChanged() {
    if (!system_) {
        return;
    }
    // A shape that may not ride on a body leaves it before it is set, and one that may joins it after.
    if (!attachable()) {
        system_->refreshCollider(*this);
    }
    system_->world().setShape(id_, shape(), center_);
    system_->refreshCollider(*this);
}

void BoxCollider::setSize(Vector3 size) {
    size_ = size;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    direction_ = direction;
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

// The hull needs the points alone, so the indices are ignored while convex is set.
ColliderShape MeshCollider::shape() const {
    if (convex_) {
        return ConvexShape{vertices_};
    }
    return MeshShape{vertices_, indices_};
}

} // namespace engine
