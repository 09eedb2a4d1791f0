#pragma once

#include "engine/core/math.h"

#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Triangles, three vertices each, in the shape's own units: a unit box, a sphere of diameter 1, a capsule and a
// cylinder of radius 0.5 and height 2, a 10 by 10 plane facing up, a unit quad facing -z.
std::vector<MeshVertex> buildPrimitive(PrimitiveShape shape);

// The shape a renderer's mesh name stands for; names that are no primitive draw as a box.
PrimitiveShape primitiveForMesh(std::string_view meshName);

} // namespace engine
