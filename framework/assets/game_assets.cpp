/*
 * Assets and scenes are requested from the store by key, and their handles are kept so that
 * repeated requests share one load. A handle sits in loadingAssets until its completion moves it
 * to loadedAssets or loadedScenes. Loads marked for auto-unload are also listed under a scene
 * name, and UnloadUnusedAssets later works through that list. Releasing takes the key out of the
 * maps first and then hands the handle to the store. Label loads share the maps but follow their
 * own coroutine.
 */
#include "framework/assets/game_assets.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <fmt/format.h>
#include <stdexcept>

namespace framework {

namespace {

// The store's own complaint about a key it does not know.
class InvalidKeyException : public std::runtime_error {
public:
    explicit InvalidKeyException(const std::string& key)
        : std::runtime_error(fmt::format("No asset with the key '{0}' in the catalogue", key)) {}
};

} // namespace

GameAssets::GameAssets(std::shared_ptr<engine::AssetStore> store) : store(std::move(store)) {
    // Room set aside to avoid early rehashing; neither number is a limit.
    loadingAssets.reserve(20);
    loadedAssets.reserve(100);
}

void GameAssets::ValidateReference(const AssetReference& reference) {
    if (!reference.RuntimeKeyIsValid()) {
        throw std::invalid_argument(fmt::format("{0} is not valid for '{1}'.", "RuntimeKey", reference.runtimeKey));
    }
}

AssetHandle GameAssets::DownloadDependenciesAsync(const AssetLabelReference& label) {
    // Everything the catalogue holds is local: there is nothing to download.
    return engine::AssetStore::completedOperation(label.labelString);
}

// Keys and mode have no effect, for the same reason as in the label overload.
AssetHandle GameAssets::DownloadDependenciesAsync(const std::vector<std::string>& keys, MergeMode mode) {
    static_cast<void>(keys);
    static_cast<void>(mode);
    return engine::AssetStore::completedOperation();
}

// Looks in the given cache, then among the running loads, and calls the starter only when both
// miss. A hit returns the existing handle and ignores isAutoUnload and targetScene, so the request
// that started the load decides where the key is recorded.
AssetHandle GameAssets::SharedLoad(AssetMap& cache, const Starter& starter, const std::string& key, bool isAutoUnload,
                                   const std::string& targetScene) {
    try {
        if (auto it = cache.find(key); it != cache.end()) {
            return it->second;
        }
        if (auto it = loadingAssets.find(key); it != loadingAssets.end()) {
            return it->second;
        }
        AssetHandle handle = starter();
        // Entered before the callback is attached, because the callback moves only a key it finds
        // here.
        loadingAssets[key] = handle;
        AssetMap* target = &cache;
        handle.onCompleted([this, target, key, isAutoUnload, targetScene](const AssetHandle& done) {
            // A release while loading took the key out already; the late completion must not bring it back.
            auto it = loadingAssets.find(key);
            // The handle is compared too: if the key was released and requested again, the entry
            // may belong to a newer load, which an older completion must leave alone.
            if (it == loadingAssets.end() || !(it->second == done)) {
                return;
            }
            if (isAutoUnload) {
                // Recording waits for completion, so with an empty targetScene the key goes to the
                // scene active at that moment, not at the request.
                RecordForScene(key, targetScene);
            }
            (*target)[key] = done;
            loadingAssets.erase(key);
        });
        return handle;
    } catch (const std::exception& e) {
        engine::log::error(fmt::format("Unable to load load assets {0}, error: {1}", key, e.what()));
        // Clearing both maps lets a later request for the key start afresh; the caller gets an
        // empty handle instead of the exception.
        cache.erase(key);
        loadingAssets.erase(key);
        return {};
    }
}

void GameAssets::RecordForScene(const std::string& key, const std::string& targetScene) {
    const std::string scene = targetScene.empty() ? store->engine().scenes().activeScene().name() : targetScene;
    assetsAutoUnloadByScene[scene].push_back(key);
}

AssetHandle GameAssets::LoadAssetByKey(const std::string& key, bool isAutoUnload, const std::string& targetScene) {
    // Capturing key by reference works because SharedLoad calls the starter before it returns and
    // does not keep it for the callback.
    auto starter = [this, &key] {
        if (!store->contains(key)) {
            // Thrown inside SharedLoad's try block, so an unknown key ends as a log line and an
            // empty handle.
            throw InvalidKeyException(key);
        }
        return store->loadAsset(key);
    };
    return SharedLoad(loadedAssets, starter, key, isAutoUnload, targetScene);
}

AssetHandle GameAssets::LoadAssetAsync(const std::string& key, bool isAutoUnload, const std::string& targetScene) {
    return LoadAssetByKey(key, isAutoUnload, targetScene);
}

AssetHandle GameAssets::LoadAssetAsync(const AssetReference& assetReference, bool isAutoUnload) {
    // An empty reference throws to the caller here, since this check runs outside SharedLoad's try
    // block.
    ValidateReference(assetReference);
    return LoadAssetByKey(assetReference.runtimeKey, isAutoUnload, "");
}

std::shared_ptr<engine::Asset> GameAssets::ForceLoadAsset(const std::string& key, bool isAutoUnload) {
    AssetHandle handle = LoadAssetByKey(key, isAutoUnload, "");
    // A handle without an operation comes from a load that could not start, so there is nothing to
    // finish.
    if (handle.operation() && !handle.isDone()) {
        store->completeNow(handle);
    }
    return handle.result();
}

AssetHandle GameAssets::LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadMode, bool activeOnLoad) {
    auto starter = [this, &key, loadMode, activeOnLoad] {
        if (!store->contains(key)) {
            throw InvalidKeyException(key);
        }
        return store->loadScene(key, loadMode, activeOnLoad, 100);
    };
    // A scene is recorded for auto-unload under its own key, so UnloadUnusedAssets with that key
    // covers the scene and the assets recorded for it.
    return SharedLoad(loadedScenes, starter, key, true, key);
}

AssetHandle GameAssets::LoadSceneAsync(const AssetReference& sceneRef, engine::LoadSceneMode loadMode,
                                       bool activeOnLoad) {
    return LoadSceneAsync(sceneRef.runtimeKey, loadMode, activeOnLoad);
}

// Takes out the first match only, searching running loads, then assets, then scenes. Removing a
// running load's entry is what makes its completion callback return early.
AssetHandle GameAssets::RemoveKey(const std::string& key) {
    for (AssetMap* map : {&loadingAssets, &loadedAssets, &loadedScenes}) {
        if (auto it = map->find(key); it != map->end()) {
            // Copied before the erase, which destroys the map's own handle.
            AssetHandle handle = it->second;
            map->erase(it);
            return handle;
        }
    }
    engine::log::warning(
        fmt::format("[GameAssets] Cannot {0} RuntimeKey '{1}': It is not loading or loaded.", "ReleaseAsset", key));
    return {};
}

// The maps keep one handle per key however many callers asked for it, so a single release drops
// the key for all of them. An unknown key only logs a warning.
void GameAssets::ReleaseAsset(const std::string& key) {
    try {
        AssetHandle handle = RemoveKey(key);
        if (handle.operation()) {
            store->release(handle);
        }
    } catch (const std::exception&) {
        engine::log::error(fmt::format("[GameAssets] Unable to Release {0}", key));
    }
}

void GameAssets::ReleaseAsset(const AssetReference& assetReference) {
    ValidateReference(assetReference);
    ReleaseAsset(assetReference.runtimeKey);
}

AssetHandle GameAssets::UnloadSceneAsync(const std::string& key) {
    try {
        AssetHandle handle = RemoveKey(key);
        if (!handle.isValid()) {
            return {};
        }
        return store->unloadScene(handle, true);
    } catch (const std::exception&) {
        engine::log::error(fmt::format("[GameAssets] Unable to Unload Scene {0}", key));
        return {};
    }
}

AssetHandle GameAssets::UnloadSceneAsync(const AssetReference& sceneRef) {
    return UnloadSceneAsync(sceneRef.runtimeKey);
}

engine::Task<void> GameAssets::UnloadUnusedAssets(std::string sceneName) {
    // An empty name is treated like a scene with no recorded assets, and nothing is unloaded.
    auto it = sceneName.empty() ? assetsAutoUnloadByScene.end() : assetsAutoUnloadByScene.find(sceneName);
    if (it == assetsAutoUnloadByScene.end()) {
        co_return;
    }
    // Works on a copy, because other code can run during the co_await below and change the
    // recorded lists.
    const std::vector<std::string> keys = it->second;
    for (const auto& key : keys) {
        // Loaded scenes are unloaded one after another, each awaited before the next key; other
        // keys are released without waiting.
        if (loadedScenes.contains(key)) {
            AssetHandle unload = UnloadSceneAsync(key);
            co_await unload;
        } else {
            ReleaseAsset(key);
        }
    }
    assetsAutoUnloadByScene.erase(sceneName);
}

std::vector<AssetHandle> GameAssets::PreloadAsync(const std::string& targetScene,
                                                  const std::vector<std::string>* keys) {
    if (!keys) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'keys')");
    }
    if (keys->empty()) {
        throw std::invalid_argument("keys");
    }
    std::vector<AssetHandle> handles;
    handles.reserve(keys->size());
    for (const auto& key : *keys) {
        // A key that cannot be started still adds an empty handle, so the result lines up with
        // keys by position.
        handles.push_back(LoadAssetByKey(key, true, targetScene));
    }
    return handles;
}

AssetHandle GameAssets::LoadAssetsByLabelAsync(const std::string& label) {
    auto op = std::make_shared<engine::AssetOperation>();
    op->key = label;
    op->references = 1;
    // The coroutine holds its own pointer to the operation, so it can complete it even if the
    // caller drops the handle.
    RunLabelLoad(label, op).forget();
    return AssetHandle(op);
}

// Label loads are keyed by the assets' identifiers in the shared maps, not by their keys.
engine::Task<void> GameAssets::RunLabelLoad(std::string label, std::shared_ptr<engine::AssetOperation> op) {
    const std::vector<std::string> keys = store->keysWithLabel(label);
    if (keys.empty()) {
        const std::string error = fmt::format("No asset with the label '{0}' in the catalogue", label);
        engine::log::error(fmt::format("Unable to load load assets {0}, error: {1}", label, error));
        // An unknown label is reported through the operation's failed status, not by an exception.
        op->complete(engine::AsyncOperationStatus::Failed, nullptr, error);
        co_return;
    }
    std::vector<AssetHandle> handles;
    std::unordered_map<std::string, AssetHandle> started;
    for (const auto& key : keys) {
        // Each load is started before the first one is awaited, so they can run side by side.
        AssetHandle handle = store->loadAsset(key);
        handles.push_back(handle);
        const std::string guid = engine::AssetStore::guidOf(key);
        started.emplace(guid, handle);
        // An identifier already in the maps keeps its present handle.
        if (!loadingAssets.contains(guid) && !loadedAssets.contains(guid)) {
            loadingAssets.emplace(guid, handle);
        }
    }
    for (auto& handle : handles) {
        co_await handle;
    }
    for (const auto& [guid, handle] : started) {
        loadingAssets.erase(guid);
        // emplace leaves an existing entry in place, so an asset that was already loaded keeps its
        // first handle.
        loadedAssets.emplace(guid, handle);
    }
    op->complete(engine::AsyncOperationStatus::Succeeded, std::make_shared<AssetHandleList>(label, handles), {});
}

engine::Task<engine::GameObject*> GameAssets::InstantiateAsync(const std::string& key, engine::Vector3 position,
                                                               engine::Quaternion rotation, engine::GameObject* parent,
                                                               bool trackHandle) {
    // The flag changes nothing: instances do not enter the maps and are given back through
    // DestroyInstance.
    static_cast<void>(trackHandle);
    return store->instantiateAsync(key, position, rotation, engine::Weak<engine::GameObject>(parent));
}

bool GameAssets::DestroyInstance(engine::GameObject& instance) {
    return store->releaseInstance(instance);
}

} // namespace framework
