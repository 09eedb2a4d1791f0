/*
 * Runs scene switches as coroutines with a common shape: announce the start on the signal bus,
 * load, move CurrentSceneName, release what belonged to the old scene, and announce the finish.
 * CurrentSceneName is static and shared, and the paths write it at different points, some before
 * the load and some after it. A switch can run in one call, or in two through
 * LoadSceneInstanceByKey and then ActiveSceneInstance, which lets the caller decide when the
 * loaded scene takes over. An exception on the way ends the coroutine before the finish signal.
 */
#include "framework/ui/scene_director.h"

#include "engine/core/engine.h"
#include "engine/scene/async_operation.h"
#include "engine/tasks/awaitables.h"
#include "framework/ui/screen_signals.h"

#include <stdexcept>

namespace framework {
namespace {

// A load that yields no scene (the asset library logs why) fails the director's operation, so no finishing
// signal announces a scene that is not there.
std::shared_ptr<engine::SceneInstance> SceneOf(const engine::AssetHandle& handle, const std::string& name) {
    auto instance = engine::TypedAssetHandle<engine::SceneInstance>(handle).result();
    // A result that is empty counts as a failure even when the status does not say so. The
    // handle's own error text is preferred, and the generic one is used only when that is empty.
    if (handle.status() == engine::AsyncOperationStatus::Failed || !instance) {
        throw std::runtime_error(handle.error().empty() ? "Failed to load scene " + name : handle.error());
    }
    return instance;
}

engine::Task<void> Await(std::shared_ptr<engine::AsyncOperation> operation) {
    if (!operation) {
        co_return;
    }
    // The predicate shares ownership of the operation, so it stays valid for as long as the wait
    // polls it.
    auto done = [operation] { return operation->isDone(); };
    co_await engine::waitUntil(done);
}

engine::Task<void> Activate(std::shared_ptr<engine::SceneInstance> instance) {
    if (instance) {
        co_await Await(instance->activate());
    }
}

} // namespace

void SceneDirector::AnnounceStart(std::vector<std::string> current, std::vector<std::string> target,
                                  const std::string& active) {
    signalBus_->Fire(StartLoadingNewSceneSignal{std::move(current), std::move(target), active});
}

void SceneDirector::AnnounceFinish(std::vector<std::string> current, std::vector<std::string> target,
                                   const std::string& active) {
    signalBus_->Fire(FinishLoadingNewSceneSignal{std::move(current), std::move(target), active});
}

// The asset store releases an asset with its last reference, so nothing is left for a sweep to find.
engine::Task<void> SceneDirector::Sweep() {
    co_return;
}

engine::Task<SceneDirector::SceneInstance> SceneDirector::ReloadCurrentScene() {
    // Copied first, because the static can change while this coroutine is suspended.
    const std::string name = CurrentSceneName;
    AnnounceStart({name}, {name}, name);
    co_await gameAssets_->UnloadSceneAsync(name);
    // Written again after the wait, so that the reloaded scene is current whatever happened to the
    // name during the unload.
    CurrentSceneName = name;
    engine::AssetHandle load = gameAssets_->LoadSceneAsync(name, engine::LoadSceneMode::Single, true);
    co_await load;
    SceneInstance instance = SceneOf(load, name);
    AnnounceFinish({name}, {name}, name);
    co_return instance;
}

engine::Task<SceneDirector::SceneInstance>
SceneDirector::LoadSingleSceneAsync(std::string sceneName, engine::LoadSceneMode loadMode, bool activeOnLoad) {
    co_return co_await LoadSingleSceneByKeyAsync(std::move(sceneName), loadMode, activeOnLoad);
}

engine::Task<SceneDirector::SceneInstance> SceneDirector::LoadSceneInstanceByKey(std::string sceneName,
                                                                                 engine::LoadSceneMode loadMode) {
    // CurrentSceneName is left alone in this half, so screen ids keep the old scene's prefix until
    // the second half runs. The false passed to the load keeps the scene inactive until then.
    AnnounceStart({CurrentSceneName}, {sceneName}, sceneName);
    engine::AssetHandle load = gameAssets_->LoadSceneAsync(sceneName, loadMode, false);
    co_await load;
    co_return SceneOf(load, sceneName);
}

engine::Task<void> SceneDirector::ActiveSceneInstance(std::string sceneName, SceneInstance sceneInstance) {
    // The old name must be saved before it is overwritten, since both the unload and the finish
    // signal need it. Going from A to B: last is A, the current name becomes B, A is unloaded, B
    // is activated, and the signal carries {A} and {B}.
    const std::string last = CurrentSceneName;
    CurrentSceneName = sceneName;
    co_await UnloadSceneAsync(last);
    Sweep().forget();
    // Awaited, so the finish signal goes out only after activation is done; a null instance or
    // operation passes straight through.
    co_await Activate(sceneInstance);
    AnnounceFinish({last}, {sceneName}, sceneName);
}

engine::Task<SceneDirector::SceneInstance>
SceneDirector::LoadSingleSceneByKeyAsync(std::string sceneName, engine::LoadSceneMode loadMode, bool activeOnLoad) {
    SceneInstance instance = co_await LoadSceneInstanceByKey(sceneName, loadMode);
    // Read after the load rather than before it, so a name changed during the wait is the one that
    // gets unloaded.
    const std::string last = CurrentSceneName;
    CurrentSceneName = sceneName;
    co_await UnloadSceneAsync(last);
    Sweep().forget();
    if (activeOnLoad) {
        // Not awaited, unlike in ActiveSceneInstance: the finish signal can go out before
        // activation completes. With activeOnLoad false, the caller has to activate the returned
        // instance.
        Activate(instance).forget();
    }
    AnnounceFinish({last}, {sceneName}, sceneName);
    co_return instance;
}

engine::Task<void> SceneDirector::LoadSingleSceneFromBuildAsync(std::string sceneName) {
    AnnounceStart({CurrentSceneName}, {sceneName}, sceneName);
    const std::string last = CurrentSceneName;
    CurrentSceneName = sceneName;
    auto load = runtime_->engine->scenes().loadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    if (!load) {
        throw std::runtime_error("Scene " + sceneName + " is not part of the build");
    }
    co_await Await(load);
    // No unload of the old scene is requested here, because the load above uses Single mode; only
    // the assets kept under the old name are released, and that is awaited.
    co_await gameAssets_->UnloadUnusedAssets(last);
    co_await Sweep();
    AnnounceFinish({last}, {sceneName}, sceneName);
}

engine::Task<void> SceneDirector::LoadMultipleSceneAsync(std::string activesScene,
                                                         std::vector<std::string> sceneNames) {
    // Nothing to load would unload every scene and leave none to make active.
    if (sceneNames.empty()) {
        throw std::invalid_argument("sceneNames");
    }
    AnnounceStart({CurrentSceneName}, sceneNames, activesScene);
    const std::string last = CurrentSceneName;
    CurrentSceneName = activesScene;
    std::vector<engine::AssetHandle> loads;
    for (std::size_t i = 0; i < sceneNames.size(); ++i) {
        // For {A, B, C} the modes are Single, Additive, Additive. A second Single would replace
        // the scenes loaded before it.
        const auto mode = i == 0 ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
        loads.push_back(gameAssets_->LoadSceneAsync(sceneNames[i], mode, true));
    }
    engine::Task<void> sweep = Sweep();
    gameAssets_->UnloadUnusedAssets(last).forget();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        co_await loads[i];
        // Called only for its exception: one failed scene ends the switch before the active scene
        // is set or the finish is announced.
        SceneOf(loads[i], sceneNames[i]);
    }
    co_await sweep;
    // A name that is not among the loaded scenes leaves the active scene as the loads left it.
    if (engine::Scene* active = runtime_->engine->scenes().getSceneByName(activesScene)) {
        runtime_->engine->scenes().setActiveScene(*active);
    }
    AnnounceFinish({last}, sceneNames, activesScene);
}

engine::Task<void> SceneDirector::UnloadSceneAsync(std::string sceneName) {
    // Once the scene is gone the caller may go on; the release of its assets is started but not
    // awaited. CurrentSceneName is not touched and no signal is fired.
    co_await gameAssets_->UnloadSceneAsync(sceneName);
    gameAssets_->UnloadUnusedAssets(sceneName).forget();
}

} // namespace framework
