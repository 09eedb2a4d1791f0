#pragma once

// The navigation mesh over Recast and Detour: built once from a scene's walkable geometry, then queried.
#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Area 0 is "Walkable" (the default) and 1 "Not Walkable" (blocks and carries no mesh); a source adds its own
// named areas after them. An area mask has bit i set for area i; -1 means every area.
inline constexpr int kWalkableArea = 0;
inline constexpr int kNotWalkableArea = 1;
inline constexpr int kAllAreas = -1;

struct NavMeshSource {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    std::vector<int> triangleAreas;     // one per triangle; kWalkableArea where missing
    std::vector<std::string> areaNames; // names of areas 2, 3, ...

    // Adds a triangle list in place; returns nothing, the caller keeps the area index it passed.
    void addTriangles(const std::vector<Vector3>& corners, const std::vector<std::uint32_t>& triangleIndices, int area);
    void addBox(Vector3 center, Vector3 halfExtents, int area); // all six faces
    int addArea(std::string name);                              // its index
};

struct NavMeshSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentHeight = 1.0f;
    float agentRadius = 0.2f;
    float agentMaxClimb = 0.2f;
    float agentMaxSlope = 45.0f; // degrees
};

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    int area = kWalkableArea;
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces any earlier mesh. Returns false (and keeps no mesh) when the geometry gives none.
    bool build(const NavMeshSource& source, const NavMeshSettings& settings = {});
    bool isBuilt() const;
    void clear();

    int areaFromName(std::string_view name) const; // -1 when no area has that name
    int areaMask(std::string_view name) const;     // 1 << index, or 0 when no area has that name

    // The nearest point on the mesh within maxDistance of position, in the masked areas.
    std::optional<NavMeshHit> samplePosition(Vector3 position, float maxDistance, int areaMask = kAllAreas) const;
    // A random point of the mesh within radius of the mesh point nearest to center. random() gives [0, 1).
    // None when the mesh has nothing there (or no luck in a few draws).
    std::optional<Vector3> randomPointNear(Vector3 center, float radius, const std::function<float()>& random,
                                           int areaMask = kAllAreas) const;
    // Corners from start to end; Partial when end cannot be reached (the last corner is then the closest).
    NavMeshPath calculatePath(Vector3 start, Vector3 end, int areaMask = kAllAreas) const;
    // Slides from `from` toward `to` over the mesh, stopping along its edges, and gives the point reached at the
    // mesh's height there; none when `from` is not near the mesh.
    std::optional<Vector3> moveAlongSurface(Vector3 from, Vector3 to, int areaMask = kAllAreas) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
