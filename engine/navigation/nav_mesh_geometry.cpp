/*
 * Lists a shape with the engine's navigation mesh system while the component is enabled, and turns
 * it into world-space triangles when a mesh is built. Taking the triangles also stores the
 * object's matrix, and changedSinceTaken compares the current matrix with it. The setters zero
 * that stored matrix, so a new shape on an object that stands still is noticed too. A copy takes
 * over area and shape but neither the registration nor the stored matrix.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include "engine/navigation/nav_mesh_system.h"
#include "engine/scene/game_object.h"

namespace engine {

NavMeshGeometry::NavMeshGeometry(const NavMeshGeometry& other)
    : CloneableComponent(other), area_(other.area_), center_(other.center_), size_(other.size_),
      vertices_(other.vertices_), indices_(other.indices_) {}

void NavMeshGeometry::onEnable() {
    system_ = &NavMeshSystem::of(engine());
    system_->addGeometry(*this);
}

void NavMeshGeometry::onDisable() {
    if (system_) {
        system_->removeGeometry(*this);
        system_ = nullptr;
    }
}

void NavMeshGeometry::setBox(Vector3 center, Vector3 size) {
    takenAt_ = glm::mat4(0.0f);
    center_ = center;
    size_ = size;
    // Without vertices, worldTriangles falls back to the box.
    vertices_.clear();
    indices_.clear();
}

void NavMeshGeometry::setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    takenAt_ = glm::mat4(0.0f);
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

bool NavMeshGeometry::changedSinceTaken() const {
    return transform().localToWorldMatrix() != takenAt_;
}

void NavMeshGeometry::worldTriangles(std::vector<Vector3>& corners, std::vector<std::uint32_t>& indices) {
    const Transform& t = transform();
    takenAt_ = t.localToWorldMatrix();
    corners.clear();
    if (!vertices_.empty()) {
        for (const Vector3& v : vertices_) {
            corners.push_back(t.transformPoint(v));
        }
        indices = indices_;
        return;
    }
    const Vector3 h = size_ * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the +x, +y and +z side: corner 6 (binary 110) lies at -x,
        // +y, +z. The index list below depends on this numbering.
        corners.push_back(
            t.transformPoint(center_ + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z)));
    }
    // Counter-clockwise seen from outside, so the top faces up.
    indices = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2,
               1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
}

} // namespace engine
