#pragma once

// The navigation mesh of one engine, built from the enabled NavMeshGeometry components of the loaded scenes.
// While autoBuild is set it is rebuilt after each scene load and unload that changed its geometry, and, when geometry
// is enabled or disabled at any other time (a stage spawned from the pool with its own floor), before the mesh is next
// asked for through navMesh() - so agents and queries of the same frame already see it. Geometry that moved since it
// entered the mesh (a copy placed after it was enabled) is noticed at the start of the next frame and enters the mesh
// where it is then; markChanged() makes the next navMesh() rebuild at once. With autoBuild off, build() rebuilds. Game
// code reaches it with NavMeshSystem::of(engine).
#include "engine/events/event.h"
#include "engine/navigation/nav_avoidance.h"
#include "engine/navigation/nav_mesh.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshGeometry;

class NavMeshSystem {
public:
    explicit NavMeshSystem(Engine& engine);
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    static NavMeshSystem& of(Engine& engine);

    // The mesh, brought up to date first when geometry changed and autoBuild is set.
    NavMesh& navMesh();
    NavMeshSettings settings;
    bool autoBuild = true;

    // Rebuilds the mesh from the current geometry; false (and no mesh) when it gives none.
    bool build();
    void markChanged() { changed_ = true; }
    bool changed() const { return changed_; }
    // How many times the mesh was built, for tests and benchmarks.
    std::size_t buildCount() const { return builds_; }
    // The geometry as build() gives it to the mesh.
    NavMeshSource collectSource();

    // Area indices are fixed once a name is first met (by geometry or here) and kept for the engine's life, so a
    // mask taken before a stage's area arrives or after it left still means the same area. "Walkable" is 0 and
    // "Not Walkable" 1.
    int defineArea(std::string_view name);

    void addGeometry(NavMeshGeometry& geometry);
    void removeGeometry(NavMeshGeometry& geometry);

    // Agents on the mesh, for avoidance between them.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    NavAvoidance& avoidance() { return avoidance_; }
    // The nearest agents (at most NavAvoidance::kMaxNeighbours) close enough to matter to this one, leaving out
    // those it need not give way to. Valid until the next call.
    std::span<const NavNeighbour> neighboursOf(const NavMeshAgent& agent);

private:
    Engine& engine_;
    NavMesh mesh_;
    std::vector<NavMeshGeometry*> geometry_;
    // While a scene is being enabled, its agents may ask for the mesh before the geometry after them in the tree
    // has enabled: the mesh then takes in that geometry too (it is enabled next), and remembers it here so that
    // its own enabling does not count as a change. Compared by address only, never reached through.
    std::vector<const NavMeshGeometry*> takenEarly_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<std::string> areaNames_; // areas 2, 3, ...
    NavAvoidance avoidance_;
    std::vector<std::pair<float, NavNeighbour>> nearby_;
    std::vector<NavNeighbour> neighbours_;
    void rebuildIfChanged();
    // The enabled geometry of the scene being enabled that is neither in the mesh's list nor taken early yet.
    std::vector<NavMeshGeometry*> waitingGeometry() const;

    bool changed_ = false;
    std::size_t builds_ = 0;
    Connection loaded_;
    Connection unloaded_;
    Connection moved_;
};

} // namespace engine
