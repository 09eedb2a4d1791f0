#pragma once

#include "engine/assets/asset.h"
#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle data: vertex positions, normals, up to four texture-coordinate channels and one or more sub-meshes
// (triangle lists, three indices each; sub-mesh i is drawn with the renderer's material i). An asset of the store
// (addMesh) or made in code; renderers share it through a MeshFilter. The window reads it; version() tells it when
// to upload again.
class Mesh : public Asset {
public:
    static constexpr int kUvChannels = 4;

    explicit Mesh(std::string name = "Mesh") : Asset(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // One per vertex, or none.
    const std::vector<Vector3>& normals() const { return normals_; }
    void setNormals(std::vector<Vector3> normals);
    // Face normals averaged at each vertex, from every sub-mesh's triangles.
    void recalculateNormals();

    // Channel 0 to 3; points of two, three or four components (a channel may carry baked vectors, such as
    // smoothed normals for an outline). A channel index outside 0 to 3 throws std::out_of_range; points must be
    // one per vertex (or none), else std::invalid_argument.
    const std::vector<Vector4>& uvs(int channel) const;
    void setUVs(int channel, const std::vector<Vector2>& uvs);
    void setUVs(int channel, const std::vector<Vector3>& uvs);
    void setUVs(int channel, std::vector<Vector4> uvs);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void setSubMeshCount(int count);
    // Throws std::out_of_range for a sub-mesh that does not exist and std::invalid_argument for a count that is
    // no multiple of three or an index past the vertices.
    void setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& triangles(int subMesh) const;
    // Every sub-mesh's triangles, in order.
    std::vector<std::uint32_t> allTriangles() const;

    std::uint64_t version() const { return version_; }

private:
    std::size_t checkedSubMesh(int subMesh) const;
    void checkPerVertex(std::size_t count, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::array<std::vector<Vector4>, kUvChannels> uvs_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    std::uint64_t version_ = 0;
};

using MeshRef = std::shared_ptr<Mesh>;

} // namespace engine
