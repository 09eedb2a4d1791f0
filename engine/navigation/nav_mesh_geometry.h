#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NavMeshSystem;

// Marks the object's shape as navigation geometry of an area: "Walkable" (the default), "Not Walkable" (an
// obstacle) or a named area such as "Kitchen". The shape is a box in the object's frame unless a mesh is set.
class NavMeshGeometry : public CloneableComponent<NavMeshGeometry> {
public:
    NavMeshGeometry() = default;
    NavMeshGeometry(const NavMeshGeometry& other);

    const std::string& area() const { return area_; }
    void setArea(std::string area) { area_ = std::move(area); }
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void setBox(Vector3 center, Vector3 size);
    // Triangles in the object's frame, three indices each.
    void setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

    // The shape's corners in the world and its triangles; remembers the pose they were taken at.
    void worldTriangles(std::vector<Vector3>& corners, std::vector<std::uint32_t>& indices);
    // Whether the object moved (or the shape changed) since worldTriangles last ran.
    bool changedSinceTaken() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::string area_ = "Walkable";
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
    NavMeshSystem* system_ = nullptr;
    glm::mat4 takenAt_{0.0f}; // never a real pose: a shape not taken yet counts as changed
};

} // namespace engine
