#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_handle.h"
#include "engine/scene/scene.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace framework {

// Switches whole scenes by name, announcing each switch before and after on the bus so the screen manager can
// drop the screens of the scene being left. Owns the process-wide name of the current scene, which prefixes
// every screen id. The engine comes from the UI runtime, for the loads and the active scene it does itself.
class SceneDirector {
public:
    using Dependencies = di::Deps<SignalBus, IGameAssets, UIRuntime>;
    using SceneInstance = std::shared_ptr<engine::SceneInstance>;

    static inline std::string CurrentSceneName;

    SceneDirector(std::shared_ptr<SignalBus> signalBus, std::shared_ptr<IGameAssets> gameAssets,
                  std::shared_ptr<UIRuntime> runtime)
        : signalBus_(std::move(signalBus)), gameAssets_(std::move(gameAssets)), runtime_(std::move(runtime)) {}
    virtual ~SceneDirector() = default;

    virtual engine::Task<SceneInstance> ReloadCurrentScene();
    virtual engine::Task<SceneInstance> LoadSingleSceneAsync(std::string sceneName, engine::LoadSceneMode loadMode,
                                                             bool activeOnLoad);
    // The first half of a two-phase switch: announces it and loads the scene inactive.
    virtual engine::Task<SceneInstance> LoadSceneInstanceByKey(std::string sceneName, engine::LoadSceneMode loadMode);
    // The second half: makes the scene current, unloads the old one, activates the new one and announces the end.
    virtual engine::Task<void> ActiveSceneInstance(std::string sceneName, SceneInstance sceneInstance);
    virtual engine::Task<SceneInstance> LoadSingleSceneByKeyAsync(std::string sceneName, engine::LoadSceneMode loadMode,
                                                                  bool activeOnLoad);
    // A scene of the application build, through the engine's own loader.
    virtual engine::Task<void> LoadSingleSceneFromBuildAsync(std::string sceneName);
    // The first name loads alone, the others add to it; activesScene becomes active and current.
    virtual engine::Task<void> LoadMultipleSceneAsync(std::string activesScene, std::vector<std::string> sceneNames);
    virtual engine::Task<void> UnloadSceneAsync(std::string sceneName);

private:
    void AnnounceStart(std::vector<std::string> current, std::vector<std::string> target, const std::string& active);
    void AnnounceFinish(std::vector<std::string> current, std::vector<std::string> target, const std::string& active);
    engine::Task<void> Sweep();

    std::shared_ptr<SignalBus> signalBus_;
    std::shared_ptr<IGameAssets> gameAssets_;
    std::shared_ptr<UIRuntime> runtime_;
};

} // namespace framework
