#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace apptemplate {

// Short-lived effects (praise words, combo counters) spawned from the object pool by asset key.
class PelmoraVFXSpawnService {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::IGameAssets>;

    static inline const std::vector<std::string> ListEncourageVFX{"amazing", "perfect", "toohot", "youregood"};
    static inline const std::vector<std::string> ListComboVFX{"x2", "x3", "x4"};
    static constexpr double LifeSeconds = 2.0;
    static constexpr double FloatSeconds = 1.0;

    PelmoraVFXSpawnService(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::IGameAssets> gameAssets);

    // The engine whose random source picks keys and offsets.
    void Inject(std::shared_ptr<framework::UIRuntime> runtime) { runtime_ = std::move(runtime); }

    // Fire-and-forget: a random key near the target, optionally tilted and floating up, back in the pool after
    // two seconds of game time. A key that does not load ends it with the error in the log.
    void SpawnVFX(engine::Transform& target, engine::Transform* parent, std::vector<std::string> keys, bool randomPos,
                  bool randomRotate, bool isFloat);
    // A random key at the target's position, with the parent's rotation when there is a parent; left in place.
    engine::Task<engine::GameObject*> SpawnVFX(const engine::Transform& target, engine::Transform* parent,
                                               std::vector<std::string> keys);
    engine::Task<engine::GameObject*> SpawnVFX(engine::Vector3 position, engine::Transform* parent,
                                               std::vector<std::string> keys);
    engine::Task<engine::GameObject*> SpawnEncourageVFX(const engine::Transform& target);
    engine::Task<engine::GameObject*> SpawnComboVFX(const engine::Transform& target);

    // The routine behind the fire-and-forget form; it fails when the key does not load.
    engine::Task<void> SpawnVFXAsync(engine::Weak<engine::GameObject> target, engine::Weak<engine::GameObject> parent,
                                     std::vector<std::string> keys, bool randomPos, bool randomRotate, bool isFloat);

private:
    engine::Engine& Engine() const;
    const std::string& PickKey(const std::vector<std::string>& keys) const;
    // Throws when the key's template does not load.
    engine::Task<engine::GameObject*> LoadTemplate(std::string key);
    engine::Task<engine::GameObject*> SpawnAt(engine::Vector3 position, engine::Quaternion rotation,
                                              engine::Weak<engine::GameObject> parent, std::vector<std::string> keys);

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::UIRuntime> runtime_;
};

} // namespace apptemplate
