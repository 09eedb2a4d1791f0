#include "engine/navigation/nav_mesh_system.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_geometry.h"

#include <algorithm>

namespace engine {

NavMeshSystem::NavMeshSystem(Engine& engine) {
    loaded_ = engine.scenes().sceneLoaded.subscribe([this](Scene&, LoadSceneMode) {
        if (buildOnSceneChange) {
            build();
        }
    });
    // The unloaded scene's geometry has left by now; a mesh over it would lead agents onto nothing.
    unloaded_ = engine.scenes().sceneUnloaded.subscribe([this](Scene&) {
        if (buildOnSceneChange) {
            build();
        }
    });
}

NavMeshSystem& NavMeshSystem::of(Engine& engine) {
    return engine.extension<NavMeshSystem>();
}

void NavMeshSystem::addGeometry(NavMeshGeometry& geometry) {
    geometry_.push_back(&geometry);
}

void NavMeshSystem::removeGeometry(NavMeshGeometry& geometry) {
    geometry_.erase(std::remove(geometry_.begin(), geometry_.end(), &geometry), geometry_.end());
}

NavMeshSource NavMeshSystem::collectSource() const {
    NavMeshSource source;
    std::vector<Vector3> corners;
    std::vector<std::uint32_t> indices;
    for (const NavMeshGeometry* g : geometry_) {
        int area = kWalkableArea;
        if (g->area() == "Not Walkable") {
            area = kNotWalkableArea;
        } else if (g->area() != "Walkable") {
            const auto known = std::find(source.areaNames.begin(), source.areaNames.end(), g->area());
            area = known != source.areaNames.end() ? static_cast<int>(known - source.areaNames.begin()) + 2
                                                   : source.addArea(g->area());
        }
        g->worldTriangles(corners, indices);
        source.addTriangles(corners, indices, area);
    }
    return source;
}

bool NavMeshSystem::build() {
    if (geometry_.empty()) {
        mesh_.clear();
        return false;
    }
    return mesh_.build(collectSource(), settings);
}

} // namespace engine
