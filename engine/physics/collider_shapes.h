#pragma once

// Bullet shapes from collider descriptions, with the object's scale baked in. Internal to engine/physics.
#include "engine/physics/bullet_convert.h"

#include <memory>

namespace engine::bullet {

struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh; // the triangles a mesh shape refers to
    std::unique_ptr<btCollisionShape> shape;
};

// Throws std::invalid_argument for a convex shape without points or a mesh with bad indices.
BuiltShape makeShape(const ColliderShape& shape, Vector3 scale);
BuiltShape makeMesh(const MeshShape& mesh, Vector3 scale);

} // namespace engine::bullet
