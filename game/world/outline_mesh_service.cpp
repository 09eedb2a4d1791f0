/*
 * Adds and removes mesh outlines by editing renderers' material lists, working through a queue
 * that opens only once the outline materials have loaded. Initialize starts the loading routine;
 * requests made meanwhile wait in the queue, and a failed load empties it and blocks new ones.
 * Each FixedTick takes one request and runs it against the renderer's state at that moment, so
 * checks made when queueing are repeated there. Adding first prepares the mesh, which is shared by
 * every renderer that uses it, while the list of outlined renderers belongs to this instance.
 */
#include "game/world/outline_mesh_service.h"

#include "engine/log/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <utility>

namespace game {

void OutlineMeshMeshServices::Initialize() {
    if (isInitialized_ || isInitializing_) {
        return;
    }
    // Set before the routine starts, because the routine itself clears this flag when it ends.
    isInitializing_ = true;
    engine::log::info("OutlineMeshMeshServices initialized");
    loadMaterials().forget();
}

void OutlineMeshMeshServices::Dispose() {
    *alive_ = false;
    // The alive flag is already false here, so a routine resumed by the release below leaves
    // without touching this object.
    actionQueue_.clear();
    // A material still loading when the world goes is released, so its load ends (as a failure) and the routine
    // waiting for it finishes instead of waiting for ever.
    if (isInitializing_ && !pendingKey_.empty()) {
        gameAssets_->ReleaseAsset(std::exchange(pendingKey_, std::string()));
    }
}

engine::Task<void> OutlineMeshMeshServices::loadMaterials() {
    // This copy lives in the routine's own frame, so it can still be read after the await even if
    // the service has been destroyed.
    const std::shared_ptr<bool> alive = alive_;
    for (const std::string& key : OutlineMaterialKeys) {
        std::optional<framework::TypedAssetHandle<engine::Material>> handle;
        try {
            handle = gameAssets_->LoadAssetAsync<engine::Material>(key, true);
        } catch (const std::exception& e) {
            // The handle stays empty, so a load that throws ends in the same failure branch as one
            // that yields no material.
            engine::log::error(fmt::format("OutlineMeshServices: {0}", e.what()));
        }
        if (handle) {
            pendingKey_ = key;
            co_await *handle;
        }
        // Must come before any member is used, since `this` may no longer exist once the await
        // returns.
        if (!*alive) {
            co_return;
        }
        pendingKey_.clear();
        auto material = handle ? handle->result() : nullptr;
        if (!material) {
            // Nothing can be outlined without both materials: say so once and stop taking requests, so the
            // queue does not grow for the rest of the run.
            engine::log::error(
                fmt::format("OutlineMeshServices: the material \"{0}\" did not load; outlines are off", key));
            failed_ = true;
            isInitializing_ = false;
            actionQueue_.clear();
            co_return;
        }
        loadedOutlineMaterials_.push_back(std::move(material));
    }
    isInitializing_ = false;
    isInitialized_ = true;
}

void OutlineMeshMeshServices::queue(engine::MeshRenderer* renderer, bool add) {
    if (failed_) {
        return;
    }
    // Stored even while the materials are loading; FixedTick leaves it in the queue until they are
    // ready.
    actionQueue_.push_back({renderer, add});
}

void OutlineMeshMeshServices::AddOutline(engine::MeshRenderer* renderer) {
    if (!renderer || IsMeshOutlined(renderer)) {
        return;
    }
    queue(renderer, true);
}

void OutlineMeshMeshServices::AddOutline(const std::vector<engine::MeshRenderer*>& renderers) {
    for (engine::MeshRenderer* renderer : renderers) {
        AddOutline(renderer);
    }
}

void OutlineMeshMeshServices::RemoveOutline(engine::MeshRenderer* renderer) {
    if (!renderer) {
        return;
    }
    // Queued without asking whether the renderer is outlined now, because its add may still be
    // waiting ahead in the queue.
    queue(renderer, false);
}

void OutlineMeshMeshServices::RemoveOutline(const std::vector<engine::MeshRenderer*>& renderers) {
    for (engine::MeshRenderer* renderer : renderers) {
        // A missing entry's action finds no renderer when it runs and does nothing.
        queue(renderer, false);
    }
}

bool OutlineMeshMeshServices::IsMeshOutlined(engine::MeshRenderer* renderer) const {
    const auto it = meshOutlined_.find(renderer);
    // The stored weak reference must still lead to this renderer: a new one may be created at the
    // address of a destroyed one, and the address alone would then match wrongly.
    return it != meshOutlined_.end() && it->second.get() == renderer;
}

void OutlineMeshMeshServices::FixedTick() {
    if (!isInitialized_ || actionQueue_.empty()) {
        return;
    }
    const Action action = actionQueue_.front();
    // Taken off before it runs, so an action that throws is logged once and not tried again on the
    // next step.
    actionQueue_.pop_front();
    try {
        if (auto* renderer = action.renderer.get()) {
            if (action.add) {
                runAdd(*renderer);
            } else {
                runRemove(*renderer);
            }
        }
    } catch (const std::exception& e) {
        engine::log::error(fmt::format("Error in OutlineMeshServices: {0}", e.what()));
    }
}

void OutlineMeshMeshServices::runAdd(engine::MeshRenderer& renderer) {
    // Two adds for one renderer can both be queued before either runs; the second stops here, so
    // the materials are appended only once.
    if (IsMeshOutlined(&renderer)) {
        return;
    }
    // Runs before the outline materials are appended, because it compares the renderer's own
    // material count with the submesh count.
    prepareMesh(renderer);
    std::vector<engine::MaterialRef> materials = renderer.materials();
    materials.insert(materials.end(), loadedOutlineMaterials_.begin(), loadedOutlineMaterials_.end());
    renderer.setMaterials(std::move(materials));
    meshOutlined_[&renderer] = &renderer;
}

void OutlineMeshMeshServices::runRemove(engine::MeshRenderer& renderer) {
    if (!IsMeshOutlined(&renderer)) {
        return;
    }
    std::vector<engine::MaterialRef> materials = renderer.materials();
    // Cuts the outline materials off the end, which relies on them still being the last entries: 3
    // materials less 2 leaves 1. The minimum keeps the unsigned subtraction from wrapping when the
    // list has become shorter than that.
    const std::size_t n = std::min(materials.size(), loadedOutlineMaterials_.size());
    materials.resize(materials.size() - n);
    renderer.setMaterials(std::move(materials));
    meshOutlined_.erase(&renderer);
}

namespace {

// Exact positions, with -0 and +0 taken as one.
struct PositionKey {
    std::uint32_t x, y, z;
    friend bool operator<(const PositionKey& a, const PositionKey& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

std::uint32_t bitsOf(float v) {
    // -0 compares equal to 0 and is replaced by +0, so both give the same bits. Comparing bits
    // also gives the map a strict order for every value, NaN included.
    return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);
}

} // namespace

std::vector<engine::Vector3> OutlineMeshMeshServices::SmoothedNormals(const engine::Mesh& mesh) {
    std::vector<engine::Vector3> normals = mesh.normals();
    // Vertices without a normal get a zero one, so every index below is valid in both arrays.
    normals.resize(mesh.vertices().size(), engine::Vector3{0.0f});
    std::map<PositionKey, std::vector<std::size_t>> groups;
    const auto& vertices = mesh.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        groups[{bitsOf(vertices[i].x), bitsOf(vertices[i].y), bitsOf(vertices[i].z)}].push_back(i);
    }
    const std::vector<engine::Vector3> original = normals;
    for (const auto& [key, indices] : groups) {
        if (indices.size() < 2) {
            continue;
        }
        engine::Vector3 sum{0.0f};
        for (std::size_t i : indices) {
            sum += original[i];
        }
        const float length = glm::length(sum);
        // Normals (1,0,0) and (0,1,0) sum to (1,1,0), length about 1.414, giving (0.707,0.707,0)
        // for both vertices. Opposite normals cancel out, and the zero vector then avoids a
        // division by almost nothing.
        const engine::Vector3 smooth = length < 0.00001f ? engine::Vector3{0.0f} : sum / length;
        for (std::size_t i : indices) {
            normals[i] = smooth;
        }
    }
    return normals;
}

void OutlineMeshMeshServices::prepareMesh(engine::MeshRenderer& renderer) {
    auto* filter = renderer.gameObject().getComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        return;
    }
    engine::Mesh& mesh = *filter->sharedMesh;
    const auto known = registeredMeshes_.find(&mesh);
    // A matching address is not enough, as a new mesh may reuse it; the weak pointer must still
    // lead to this mesh.
    if (known != registeredMeshes_.end() && known->second.lock().get() == &mesh) {
        return;
    }
    registeredMeshes_[&mesh] = filter->sharedMesh;
    mesh.setUVs(3, SmoothedNormals(mesh));
    const int subMeshes = mesh.subMeshCount();
    // With 2 submeshes and 2 materials, the count becomes 3 and submesh 2 holds the triangles of
    // the whole mesh, in the slot where the first appended material lands. The triangles are
    // copied before the count changes.
    if (subMeshes > 1 && static_cast<int>(renderer.materials().size()) >= subMeshes) {
        const std::vector<std::uint32_t> all = mesh.allTriangles();
        mesh.setSubMeshCount(subMeshes + 1);
        mesh.setTriangles(all, subMeshes);
    }
}

} // namespace game
