/*
 * Builds the vertices of the basic shapes and picks a shape by mesh name. The result is a plain
 * triangle list without indices: each three vertices in a row form one triangle, and shared
 * corners are repeated. Flat faces give their vertices one normal, while round sides use a normal
 * per vertex so that shading runs smoothly across the facets.
 */
#include "engine/desktop/primitive_mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kSlices = 24;
// Kept even so that one ring, stack 8 of 16, falls exactly on the equator, where sphereVertex
// applies no lift.
constexpr int kStacks = 16;

// Splits the quad along the diagonal from a to c, so the corners must be given in order around the
// edge.
void addQuad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    for (const Vector3& p : {a, b, c, a, c, d}) {
        out.push_back({p, normal});
    }
}

// A vertex on a sphere of radius 0.5; `lift` moves the upper or lower half apart, which turns it into a capsule.
MeshVertex sphereVertex(int stack, int slice, float lift) {
    // phi runs from the top pole at stack 0 to the bottom pole at stack 16. With a lift of 0.5 the
    // top pole moves from y = 0.5 to 1 and the bottom one to -1, while the normals stay those of
    // the sphere.
    const float phi = std::numbers::pi_v<float> * static_cast<float>(stack) / kStacks;
    const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
    const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    const float offset = stack * 2 < kStacks ? lift : (stack * 2 > kStacks ? -lift : 0.0f);
    return {n * 0.5f + Vector3{0.0f, offset, 0.0f}, n};
}

void addSphere(std::vector<MeshVertex>& out, float lift) {
    for (int stack = 0; stack < kStacks; ++stack) {
        for (int slice = 0; slice < kSlices; ++slice) {
            // At stack 0, a and d are both the pole, so the second triangle has no area there and
            // draws nothing.
            const MeshVertex a = sphereVertex(stack, slice, lift);
            const MeshVertex b = sphereVertex(stack + 1, slice, lift);
            const MeshVertex c = sphereVertex(stack + 1, slice + 1, lift);
            const MeshVertex d = sphereVertex(stack, slice + 1, lift);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

// Makes only the open side wall, with a radius of 0.5 and horizontal normals; the caller closes
// the ends.
void addTube(std::vector<MeshVertex>& out, float halfHeight) {
    for (int slice = 0; slice < kSlices; ++slice) {
        const float t0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
        const float t1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice + 1) / kSlices;
        const Vector3 n0{std::cos(t0), 0.0f, std::sin(t0)};
        const Vector3 n1{std::cos(t1), 0.0f, std::sin(t1)};
        const Vector3 up{0.0f, halfHeight, 0.0f};
        const MeshVertex a{n0 * 0.5f + up, n0}, b{n0 * 0.5f - up, n0}, c{n1 * 0.5f - up, n1}, d{n1 * 0.5f + up, n1};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void addCylinder(std::vector<MeshVertex>& out) {
    addTube(out, 1.0f);
    for (int slice = 0; slice < kSlices; ++slice) {
        const float t0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
        const float t1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice + 1) / kSlices;
        for (const float y : {1.0f, -1.0f}) {
            const Vector3 n{0.0f, y, 0.0f};
            // The cap's centre is (0, y, 0) with y at 1 or -1, the same value as its normal, so n
            // serves as both. This holds only while the tube's half height is 1.
            out.push_back({n, n});
            out.push_back({{0.5f * std::cos(t0), y, 0.5f * std::sin(t0)}, n});
            out.push_back({{0.5f * std::cos(t1), y, 0.5f * std::sin(t1)}, n});
        }
    }
}

void addBox(std::vector<MeshVertex>& out) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            // For axis 0 and sign 1 the centre is (0.5, 0, 0), with u along y and v along z. The
            // remainder wraps the axes round, so six passes give the six sides of a unit cube, 36
            // vertices in all.
            Vector3 n{0.0f};
            n[axis] = sign;
            Vector3 u{0.0f};
            u[(axis + 1) % 3] = 0.5f;
            Vector3 v{0.0f};
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            addQuad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

} // namespace

std::vector<MeshVertex> buildPrimitive(PrimitiveShape shape) {
    std::vector<MeshVertex> out;
    switch (shape) {
    case PrimitiveShape::Box:
        addBox(out);
        break;
    case PrimitiveShape::Sphere:
        addSphere(out, 0.0f);
        break;
    case PrimitiveShape::Capsule:
        addSphere(out, 0.5f);
        addTube(out, 0.5f);
        break;
    case PrimitiveShape::Cylinder:
        addCylinder(out);
        break;
    case PrimitiveShape::Plane:
        addQuad(out, {-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, -5.0f}, kUp);
        break;
    case PrimitiveShape::Quad:
        addQuad(out, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, -kForward);
        break;
    }
    return out;
}

PrimitiveShape primitiveForMesh(std::string_view meshName) {
    constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 6> kNames{{
        {"Cube", PrimitiveShape::Box},
        {"Sphere", PrimitiveShape::Sphere},
        {"Capsule", PrimitiveShape::Capsule},
        {"Cylinder", PrimitiveShape::Cylinder},
        {"Plane", PrimitiveShape::Plane},
        {"Quad", PrimitiveShape::Quad},
    }};
    // Names must match exactly, including case: "sphere" is not found and falls through to the
    // box, as does an empty name.
    for (const auto& [name, shape] : kNames) {
        if (name == meshName) {
            return shape;
        }
    }
    return PrimitiveShape::Box;
}

} // namespace engine
