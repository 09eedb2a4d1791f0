#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws. The mesh is shared (copies of the object share it too): a change
// to it shows on every renderer that draws it.
class MeshFilter : public CloneableComponent<MeshFilter> {
public:
    MeshRef sharedMesh;

    Mesh* mesh() const { return sharedMesh.get(); }
};

} // namespace engine
