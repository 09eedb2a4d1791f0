#include "engine/navigation/nav_mesh_system.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far ahead an agent looks for others to give way to, in seconds of its own speed, plus both radii.
constexpr float kLookAheadSeconds = 2.5f;
// Agents closer than this count as standing on one spot. Detour's avoidance needs a direction from an agent to
// each neighbour, and two agents on one spot have none: every velocity then scores alike and both stand still
// for good. Each agent is therefore given its own point on a small circle, by its place in the agent list (the
// golden angle keeps any number of them apart), and a neighbour on the same spot is seen from that point to its
// own. The offsets are opposite for the two of a pair, so they part, and nothing random decides which way.
constexpr float kSameSpot = 0.01f;
constexpr float kGoldenAngle = 2.39996323f;

Vector3 spreadPoint(std::size_t index) {
    const float angle = kGoldenAngle * static_cast<float>(index);
    return Vector3(std::cos(angle), 0.0f, std::sin(angle)) * kSameSpot;
}

} // namespace

NavMeshSystem::NavMeshSystem(Engine& engine) : engine_(engine) {
    // A scene's agents may have asked for the mesh while the scene was being enabled: the mesh is built again on
    // the load only if the geometry changed since (a whole world's build is the costliest step of a load).
    loaded_ = engine.scenes().sceneLoaded.subscribe([this](Scene&, LoadSceneMode) {
        // Geometry the mesh took in early that did not enable after all (its object turned itself off).
        if (!takenEarly_.empty()) {
            takenEarly_.clear();
            changed_ = true;
        }
        rebuildIfChanged();
    });
    // The unloaded scene's geometry has left by now; a mesh over it would lead agents onto nothing.
    unloaded_ = engine.scenes().sceneUnloaded.subscribe([this](Scene&) { rebuildIfChanged(); });
    moved_ = engine.addPhaseHook(FramePhase::Input, [this] {
        if (autoBuild && !changed_) {
            changed_ = std::any_of(geometry_.begin(), geometry_.end(),
                                   [](const NavMeshGeometry* g) { return g->changedSinceTaken(); });
        }
    });
}

NavMeshSystem& NavMeshSystem::of(Engine& engine) {
    return engine.extension<NavMeshSystem>();
}

void NavMeshSystem::rebuildIfChanged() {
    if (!autoBuild) {
        return;
    }
    const bool moved = std::any_of(geometry_.begin(), geometry_.end(),
                                   [](const NavMeshGeometry* g) { return g->changedSinceTaken(); });
    if (changed_ || moved) {
        build();
    }
}

NavMesh& NavMeshSystem::navMesh() {
    if (autoBuild && (changed_ || !waitingGeometry().empty())) {
        build();
    }
    return mesh_;
}

std::vector<NavMeshGeometry*> NavMeshSystem::waitingGeometry() const {
    std::vector<NavMeshGeometry*> waiting;
    Scene* scene = engine_.scenes().enablingScene();
    if (!scene) {
        return waiting;
    }
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
        for (NavMeshGeometry* g : scene->root(i).getComponentsInChildren<NavMeshGeometry>()) {
            const bool listed = std::find(geometry_.begin(), geometry_.end(), g) != geometry_.end() ||
                                std::find(takenEarly_.begin(), takenEarly_.end(), g) != takenEarly_.end();
            if (g->enabled() && !listed) {
                waiting.push_back(g);
            }
        }
    }
    return waiting;
}

void NavMeshSystem::addGeometry(NavMeshGeometry& geometry) {
    geometry_.push_back(&geometry);
    const auto early = std::find(takenEarly_.begin(), takenEarly_.end(), &geometry);
    if (early != takenEarly_.end()) {
        takenEarly_.erase(early); // already in the mesh, where it is now
        return;
    }
    changed_ = true;
}

void NavMeshSystem::removeGeometry(NavMeshGeometry& geometry) {
    geometry_.erase(std::remove(geometry_.begin(), geometry_.end(), &geometry), geometry_.end());
    changed_ = true;
}

int NavMeshSystem::defineArea(std::string_view name) {
    if (name == "Walkable") {
        return kWalkableArea;
    }
    if (name == "Not Walkable") {
        return kNotWalkableArea;
    }
    const auto known = std::find(areaNames_.begin(), areaNames_.end(), name);
    if (known != areaNames_.end()) {
        return static_cast<int>(known - areaNames_.begin()) + 2;
    }
    areaNames_.emplace_back(name);
    return static_cast<int>(areaNames_.size()) + 1;
}

NavMeshSource NavMeshSystem::collectSource() {
    NavMeshSource source;
    std::vector<Vector3> corners;
    std::vector<std::uint32_t> indices;
    for (NavMeshGeometry* g : geometry_) {
        const int area = defineArea(g->area());
        g->worldTriangles(corners, indices);
        source.addTriangles(corners, indices, area);
    }
    takenEarly_.clear();
    for (NavMeshGeometry* g : waitingGeometry()) {
        g->worldTriangles(corners, indices);
        source.addTriangles(corners, indices, defineArea(g->area()));
        takenEarly_.push_back(g);
    }
    source.areaNames = areaNames_;
    return source;
}

bool NavMeshSystem::build() {
    changed_ = false;
    ++builds_;
    const NavMeshSource source = collectSource();
    if (source.indices.empty()) {
        mesh_.clear();
        return false;
    }
    return mesh_.build(source, settings);
}

void NavMeshSystem::addAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
}

void NavMeshSystem::removeAgent(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

std::span<const NavNeighbour> NavMeshSystem::neighboursOf(const NavMeshAgent& agent) {
    nearby_.clear();
    const NavAgentMotion& self = agent.motion_;
    const Vector3 here = self.position();
    const auto selfIndex =
        static_cast<std::size_t>(std::find(agents_.begin(), agents_.end(), &agent) - agents_.begin());
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const NavMeshAgent* other = agents_[i];
        if (other == &agent || !other->isOnNavMesh() || other->motion_.avoidancePriority > self.avoidancePriority) {
            continue;
        }
        const NavAgentMotion& them = other->motion_;
        const float reach = self.radius + them.radius + kLookAheadSeconds * self.speed;
        const Vector3 offset = (them.position() - here) * Vector3(1.0f, 0.0f, 1.0f);
        const float distance = glm::length(offset);
        if (distance > reach) {
            continue;
        }
        Vector3 seenAt = them.position();
        if (distance < kSameSpot) {
            seenAt = here + spreadPoint(i) - spreadPoint(selfIndex);
        }
        nearby_.push_back({distance, NavNeighbour{seenAt, them.velocity(), them.radius}});
    }
    // Stable, so that agents at equal distances keep the order they were enabled in.
    std::stable_sort(nearby_.begin(), nearby_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    neighbours_.clear();
    for (std::size_t i = 0; i < nearby_.size() && i < static_cast<std::size_t>(NavAvoidance::kMaxNeighbours); ++i) {
        neighbours_.push_back(nearby_[i].second);
    }
    return neighbours_;
}

} // namespace engine
