#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// Outlines mesh renderers by appending the outline materials to their lists (and taking them off again).
class IOutlineMeshService {
public:
    virtual ~IOutlineMeshService() = default;
    virtual void AddOutline(engine::MeshRenderer* renderer) = 0;
    virtual void AddOutline(const std::vector<engine::MeshRenderer*>& renderers) = 0;
    virtual void RemoveOutline(engine::MeshRenderer* renderer) = 0;
    virtual void RemoveOutline(const std::vector<engine::MeshRenderer*>& renderers) = 0;
    virtual bool IsMeshOutlined(engine::MeshRenderer* renderer) const = 0;
};

// Requests wait in a queue and one is carried out per physics step. The first time a mesh is outlined its
// smoothed normals are baked into texture channel 3 (which the outline shaders read), once for the whole run.
class OutlineMeshMeshServices : public IOutlineMeshService,
                                public framework::IInitializable,
                                public framework::IFixedTickable,
                                public framework::di::IDisposable {
public:
    using Dependencies = framework::di::Deps<framework::IGameAssets>;
    using Interfaces = framework::di::TypeList<IOutlineMeshService>;

    explicit OutlineMeshMeshServices(std::shared_ptr<framework::IGameAssets> gameAssets)
        : gameAssets_(std::move(gameAssets)) {}

    inline static const std::vector<std::string> OutlineMaterialKeys{"Outline Fill", "Outline Mask"};

    void Initialize() override;
    void FixedTick() override;
    void Dispose() override;

    void AddOutline(engine::MeshRenderer* renderer) override;
    void AddOutline(const std::vector<engine::MeshRenderer*>& renderers) override;
    void RemoveOutline(engine::MeshRenderer* renderer) override;
    void RemoveOutline(const std::vector<engine::MeshRenderer*>& renderers) override;
    bool IsMeshOutlined(engine::MeshRenderer* renderer) const override;

    bool IsInitialized() const { return isInitialized_; }
    std::size_t PendingActions() const { return actionQueue_.size(); }
    const std::vector<engine::MaterialRef>& LoadedOutlineMaterials() const { return loadedOutlineMaterials_; }

    // Smoothed normals: vertices at exactly one position share their normals' normalised sum.
    static std::vector<engine::Vector3> SmoothedNormals(const engine::Mesh& mesh);

private:
    engine::Task<void> loadMaterials();
    void queue(engine::MeshRenderer* renderer, bool add);
    void runAdd(engine::MeshRenderer& renderer);
    void runRemove(engine::MeshRenderer& renderer);
    void prepareMesh(engine::MeshRenderer& renderer);

    struct Action {
        engine::Weak<engine::MeshRenderer> renderer;
        bool add = true;
    };

    // Baked meshes, for the whole run and every instance; an entry whose mesh is gone no longer counts.
    inline static std::map<const engine::Mesh*, std::weak_ptr<engine::Mesh>> registeredMeshes_;

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::unordered_map<const engine::MeshRenderer*, engine::Weak<engine::MeshRenderer>> meshOutlined_;
    std::deque<Action> actionQueue_;
    bool isInitialized_ = false;
    bool isInitializing_ = false;
    bool failed_ = false;
    std::vector<engine::MaterialRef> loadedOutlineMaterials_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The material whose load the routine waits for, if any.
    std::string pendingKey_;
};

} // namespace game
