/*
 * Turns collider descriptions into Bullet shapes, multiplying the object's scale into dimensions
 * and points. makeShape picks the builder by the variant's alternative, and triangle meshes go to
 * makeMesh, which can also be called directly. The result carries the triangle storage beside the
 * shape, because a Bullet mesh shape reads its triangles from there instead of copying them.
 * Mirrored (negative) scales are made positive for boxes, spheres and capsules, while hull and
 * mesh points keep the sign.
 */
#include "engine/physics/collider_shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::bullet {
namespace {

float largest(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

std::unique_ptr<btCollisionShape> makeBox(const BoxShape& box, Vector3 scale) {
    const Vector3 half = glm::abs(box.halfExtents * scale);
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // A quarter of the thinnest half extent, capped at 0.04: a half extent of 0.1 gives 0.025, and
    // from 0.16 upward the cap applies.
    shape->setMargin(std::min(0.04f, thinnest * 0.25f));
    return shape;
}

std::unique_ptr<btCollisionShape> makeCapsule(const CapsuleShape& capsule, Vector3 scale) {
    const int axis = std::clamp(capsule.direction, 0, 2);
    // The cross-section has to stay round, so the larger of the two scales across the axis sets
    // the radius.
    const float radial = axis == 0   ? largest(scale.y, scale.z)
                         : axis == 1 ? largest(scale.x, scale.z)
                                     : largest(scale.x, scale.y);
    const float radius = capsule.radius * radial;
    // Bullet takes the length between the cap centers, not the full height. Height 2 and radius
    // 0.5 at scale 1 leave 1; where the caps alone exceed the scaled height, the length stops at 0
    // and the capsule becomes a sphere.
    const float cylinder = std::max(0.0f, capsule.height * std::abs(scale[axis]) - 2.0f * radius);
    if (axis == 0) {
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    }
    if (axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> makeConvex(const ConvexShape& convex, Vector3 scale) {
    if (convex.points.empty()) {
        throw std::invalid_argument("convex collider without points");
    }
    auto shape = std::make_unique<btConvexHullShape>();
    for (const Vector3& point : convex.points) {
        // False puts off the bounds update, which would otherwise run for each point;
        // recalcLocalAabb does it once after the loop and must not be dropped.
        shape->addPoint(toBt(point * scale), false);
    }
    shape->recalcLocalAabb();
    shape->setMargin(0.005f);
    return shape;
}

} // namespace

BuiltShape makeShape(const ColliderShape& shape, Vector3 scale) {
    BuiltShape built;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        built.shape = makeBox(*box, scale);
    } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        // A sphere cannot stretch, so the largest absolute scale wins: radius 0.5 at scale (1, -3,
        // 2) becomes 1.5.
        const float radial = std::max(largest(scale.x, scale.y), std::abs(scale.z));
        built.shape = std::make_unique<btSphereShape>(sphere->radius * radial);
    } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        built.shape = makeCapsule(*capsule, scale);
    } else if (const auto* convex = std::get_if<ConvexShape>(&shape)) {
        built.shape = makeConvex(*convex, scale);
    } else {
        built = makeMesh(std::get<MeshShape>(shape), scale);
    }
    return built;
}

BuiltShape makeMesh(const MeshShape& mesh, Vector3 scale) {
    // Also keeps the i + k reads below within the index list.
    if (mesh.indices.size() % 3 != 0) {
        throw std::invalid_argument("mesh collider indices must come in threes");
    }
    BuiltShape built;
    if (mesh.indices.empty()) {
        built.shape = std::make_unique<btCompoundShape>(); // touches nothing
        return built;
    }
    built.mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        btVector3 corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[i + k];
            if (index >= mesh.vertices.size()) {
                throw std::invalid_argument("mesh collider index out of range");
            }
            corners[k] = toBt(mesh.vertices[index] * scale);
        }
        built.mesh->addTriangle(corners[0], corners[1], corners[2]);
    }
    // The shape keeps a plain pointer to the triangle mesh, so both must stay together in
    // BuiltShape. Moving the unique_ptr leaves the mesh at its address, and members are destroyed
    // in reverse order, the shape before its triangles.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
    return built;
}

} // namespace engine::bullet
