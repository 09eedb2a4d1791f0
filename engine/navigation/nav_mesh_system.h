#pragma once

// The navigation mesh of one engine, built from the enabled NavMeshGeometry components of the loaded scenes:
// after each scene load and unload (while buildOnSceneChange is set) or when build() is called.
// Game code reaches it with NavMeshSystem::of(engine).
#include "engine/events/event.h"
#include "engine/navigation/nav_mesh.h"

#include <vector>

namespace engine {

class Engine;
class NavMeshGeometry;

class NavMeshSystem {
public:
    explicit NavMeshSystem(Engine& engine);
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    static NavMeshSystem& of(Engine& engine);

    NavMesh& navMesh() { return mesh_; }
    const NavMesh& navMesh() const { return mesh_; }
    NavMeshSettings settings;
    bool buildOnSceneChange = true;

    // Rebuilds the mesh from the current geometry; false (and no mesh) when it gives none.
    bool build();
    // The geometry as build() gives it to the mesh: areas named in the order first met.
    NavMeshSource collectSource() const;

    void addGeometry(NavMeshGeometry& geometry);
    void removeGeometry(NavMeshGeometry& geometry);

private:
    NavMesh mesh_;
    std::vector<NavMeshGeometry*> geometry_;
    Connection loaded_;
    Connection unloaded_;
};

} // namespace engine
