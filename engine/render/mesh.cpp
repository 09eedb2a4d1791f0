/*
 * Stores triangle data and guards its consistency. Setters validate first, then store, then raise
 * version_, so a call rejected by a check leaves both the data and the version as they were.
 * Normals, UVs and triangle indices are checked against the vertex count at the time of the call,
 * so the vertices have to be set before them.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void Mesh::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> normals) {
    checkPerVertex(normals.size(), "normals");
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::recalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (const auto& indices : subMeshes_) {
        // Written as t + 2 < size because size - 2 would wrap around for an empty list.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3 a = vertices_[indices[t]];
            // Left unnormalised on purpose: its length is twice the triangle's area, so larger
            // faces weigh more in the sum. Edges (2,0,0) and (0,2,0) give (0,0,4) for an area of
            // 2. Swapping two indices flips the direction.
            const Vector3 face = glm::cross(vertices_[indices[t + 1]] - a, vertices_[indices[t + 2]] - a);
            for (std::size_t k = 0; k < 3; ++k) {
                sums[indices[t + k]] += face;
            }
        }
    }
    for (Vector3& n : sums) {
        const float length = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, gets a zero normal instead of a
        // division by zero.
        n = length > 1e-12f ? n / length : Vector3(0.0f);
    }
    normals_ = std::move(sums);
    ++version_;
}

const std::vector<Vector4>& Mesh::uvs(int channel) const {
    if (channel < 0 || channel >= kUvChannels) {
        throw std::out_of_range("UV channel " + std::to_string(channel) + " does not exist");
    }
    return uvs_[static_cast<std::size_t>(channel)];
}

void Mesh::setUVs(int channel, const std::vector<Vector2>& uvs) {
    std::vector<Vector4> wide;
    wide.reserve(uvs.size());
    for (const Vector2& uv : uvs) {
        // Unused components become zero: (0.5, 0.25) is stored as (0.5, 0.25, 0, 0).
        wide.emplace_back(uv, 0.0f, 0.0f);
    }
    // The Vector4 argument selects the overload that does the checks and the version bump.
    setUVs(channel, std::move(wide));
}

void Mesh::setUVs(int channel, const std::vector<Vector3>& uvs) {
    std::vector<Vector4> wide;
    wide.reserve(uvs.size());
    for (const Vector3& uv : uvs) {
        wide.emplace_back(uv, 0.0f);
    }
    setUVs(channel, std::move(wide));
}

void Mesh::setUVs(int channel, std::vector<Vector4> uvs) {
    // Called only for its range check, which must come before uvs_ is indexed; this-> is needed
    // because the parameter hides the method.
    static_cast<void>(this->uvs(channel));
    checkPerVertex(uvs.size(), "UVs");
    uvs_[static_cast<std::size_t>(channel)] = std::move(uvs);
    ++version_;
}

void Mesh::setSubMeshCount(int count) {
    // A negative count is taken as 0, since the cast would otherwise make it huge.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    ++version_;
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    const std::size_t at = checkedSubMesh(subMesh);
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("a triangle list needs three indices per triangle");
    }
    if (std::any_of(indices.begin(), indices.end(), [this](std::uint32_t i) { return i >= vertices_.size(); })) {
        throw std::invalid_argument("a triangle index is past the mesh's vertices");
    }
    subMeshes_[at] = std::move(indices);
    ++version_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    return subMeshes_[checkedSubMesh(subMesh)];
}

std::vector<std::uint32_t> Mesh::allTriangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& indices : subMeshes_) {
        // Indices are joined without an offset because all sub-meshes share one vertex list.
        all.insert(all.end(), indices.begin(), indices.end());
    }
    return all;
}

std::size_t Mesh::checkedSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        throw std::out_of_range("sub-mesh " + std::to_string(subMesh) + " does not exist (" +
                                std::to_string(subMeshCount()) + " sub-meshes)");
    }
    return static_cast<std::size_t>(subMesh);
}

void Mesh::checkPerVertex(std::size_t count, const char* what) const {
    // Zero passes, so an empty list clears the data.
    if (count != 0 && count != vertices_.size()) {
        throw std::invalid_argument(std::string(what) + " must be one per vertex");
    }
}

} // namespace engine
