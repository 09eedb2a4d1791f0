/*
 * Offers assets, scenes, labels and instances by string key or by asset reference, behind an
 * interface that other services depend on. The typed templates in IGameAssets hold no logic of
 * their own: they call the untyped virtual method of the same name, then wrap or cast what it
 * returns. GameAssets implements the untyped methods over a shared engine store. It keeps handles
 * in separate maps for loading assets, loaded assets and loaded scenes, and beside them a list of
 * asset keys for each scene.
 */
#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_store.h"
#include "engine/core/math.h"
#include "engine/scene/async_operation.h"
#include "engine/tasks/task.h"
#include "framework/assets/asset_reference.h"
#include "framework/di/container.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

using AssetHandle = engine::AssetHandle;
// A typed view built from an untyped handle, so typed and untyped callers can work from the same
// untyped load.
template <typename T>
using TypedAssetHandle = engine::TypedAssetHandle<T>;
using AssetMap = std::unordered_map<std::string, AssetHandle>;

// The result of a label load: the handle of every asset with the label.
class AssetHandleList : public engine::Asset {
public:
    // Both arguments are taken by value and moved on, so a caller that passes temporaries pays for
    // no copy of the vector. The label goes to the base class.
    AssetHandleList(std::string label, std::vector<AssetHandle> handles)
        : engine::Asset(std::move(label)), handles(std::move(handles)) {}
    std::vector<AssetHandle> handles;
};

// The one gate to the asset store: one live handle per key, assets tied to the scene they were loaded for.
// The typed forms sit beside the untyped slot they go through.
class IGameAssets {
public:
    // Virtual so that an implementation destroyed through an interface pointer runs its own
    // destructor.
    virtual ~IGameAssets() = default;

    virtual AssetHandle DownloadDependenciesAsync(const AssetLabelReference& label) = 0;
    virtual AssetHandle DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                                  MergeMode mode = MergeMode::Intersection) = 0;
    virtual AssetHandle LoadSceneAsync(const std::string& key,
                                       engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                                       bool activeOnLoad = true) = 0;
    virtual AssetHandle LoadSceneAsync(const AssetReference& sceneRef,
                                       engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                                       bool activeOnLoad = true) = 0;
    virtual AssetHandle UnloadSceneAsync(const std::string& key) = 0;
    virtual AssetHandle UnloadSceneAsync(const AssetReference& sceneRef) = 0;
    // The scene name is taken by value because the task can still be running after the caller's
    // string is gone.
    virtual engine::Task<void> UnloadUnusedAssets(std::string sceneName) = 0;

    // Null keys: the missing-argument error; no keys: the argument error "keys".
    virtual std::vector<AssetHandle> PreloadAsync(const std::string& targetScene,
                                                  const std::vector<std::string>* keys) = 0;
    // Member templates cannot be virtual, so an implementation overrides the untyped form and gets
    // this one with it. The result has one typed handle for each untyped one, in the same order,
    // and an error from the untyped call passes straight through to the caller.
    template <typename T>
    std::vector<TypedAssetHandle<T>> PreloadAsync(const std::string& targetScene,
                                                  const std::vector<std::string>* keys) {
        std::vector<TypedAssetHandle<T>> typed;
        // T cannot be deduced from these arguments, so the call picks the untyped virtual and does
        // not recurse. The returned vector is a temporary that the range-for keeps alive until the
        // loop ends.
        for (auto& handle : PreloadAsync(targetScene, keys)) {
            typed.emplace_back(handle);
        }
        return typed;
    }

    // The result is an AssetHandleList.
    virtual AssetHandle LoadAssetsByLabelAsync(const std::string& label) = 0;

    virtual AssetHandle LoadAssetAsync(const std::string& key, bool isAutoUnload = true,
                                       const std::string& targetScene = "") = 0;
    // The type is only put on the handle afterwards. The untyped load gets the key, the unload
    // flag and the target scene, but never learns which T was asked for.
    template <typename T>
    TypedAssetHandle<T> LoadAssetAsync(const std::string& key, bool isAutoUnload = true,
                                       const std::string& targetScene = "") {
        return TypedAssetHandle<T>(LoadAssetAsync(key, isAutoUnload, targetScene));
    }

    virtual AssetHandle LoadAssetAsync(const AssetReference& assetReference, bool isAutoUnload = true) = 0;
    // Does for references what the typed load by key does. There is no target scene argument here,
    // so a caller that must name a scene has to use the key form.
    template <typename T>
    TypedAssetHandle<T> LoadAssetAsync(const AssetReference& assetReference, bool isAutoUnload = true) {
        return TypedAssetHandle<T>(LoadAssetAsync(assetReference, isAutoUnload));
    }

    // Blocks until the load is done (the store finishes it at once).
    virtual std::shared_ptr<engine::Asset> ForceLoadAsset(const std::string& key, bool isAutoUnload = true) = 0;
    // The cast checks the real type at run time. An asset that is not a T comes back as null and
    // not as an error, so callers must test the result. On success the pointer shares ownership
    // with the untyped one.
    template <typename T>
    std::shared_ptr<T> ForceLoadAsset(const std::string& key, bool isAutoUnload = true) {
        return std::dynamic_pointer_cast<T>(ForceLoadAsset(key, isAutoUnload));
    }

    virtual void ReleaseAsset(const std::string& key) = 0;
    virtual void ReleaseAsset(const AssetReference& assetReference) = 0;
    virtual engine::Task<engine::GameObject*> InstantiateAsync(const std::string& key, engine::Vector3 position,
                                                               engine::Quaternion rotation,
                                                               engine::GameObject* parent = nullptr,
                                                               bool trackHandle = true) = 0;
    virtual bool DestroyInstance(engine::GameObject& instance) = 0;
    // Hands out the map itself by reference, not a copy: a caller can change it, and later inserts
    // may invalidate iterators the caller still holds.
    virtual AssetMap& GetLoadingAssets() = 0;
};

// The default arguments repeat those of IGameAssets. C++ picks defaults by the static type of the
// call, so if the two lists differed, the same call would act differently through the class and
// through the interface.
class GameAssets : public IGameAssets {
public:
    using Dependencies = di::Deps<engine::AssetStore>;
    using Interfaces = di::TypeList<IGameAssets>;

    explicit GameAssets(std::shared_ptr<engine::AssetStore> store);

    AssetHandle DownloadDependenciesAsync(const AssetLabelReference& label) override;
    AssetHandle DownloadDependenciesAsync(const std::vector<std::string>& keys,
                                          MergeMode mode = MergeMode::Intersection) override;
    AssetHandle LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                               bool activeOnLoad = true) override;
    AssetHandle LoadSceneAsync(const AssetReference& sceneRef,
                               engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                               bool activeOnLoad = true) override;
    AssetHandle UnloadSceneAsync(const std::string& key) override;
    AssetHandle UnloadSceneAsync(const AssetReference& sceneRef) override;
    engine::Task<void> UnloadUnusedAssets(std::string sceneName) override;
    std::vector<AssetHandle> PreloadAsync(const std::string& targetScene,
                                          const std::vector<std::string>* keys) override;
    AssetHandle LoadAssetsByLabelAsync(const std::string& label) override;
    AssetHandle LoadAssetAsync(const std::string& key, bool isAutoUnload = true,
                               const std::string& targetScene = "") override;
    AssetHandle LoadAssetAsync(const AssetReference& assetReference, bool isAutoUnload = true) override;
    std::shared_ptr<engine::Asset> ForceLoadAsset(const std::string& key, bool isAutoUnload = true) override;
    void ReleaseAsset(const std::string& key) override;
    void ReleaseAsset(const AssetReference& assetReference) override;
    engine::Task<engine::GameObject*> InstantiateAsync(const std::string& key, engine::Vector3 position,
                                                       engine::Quaternion rotation,
                                                       engine::GameObject* parent = nullptr,
                                                       bool trackHandle = true) override;
    bool DestroyInstance(engine::GameObject& instance) override;
    // The same map that the private load methods work with, so a caller's edits take effect at
    // once. The views below return const references instead.
    AssetMap& GetLoadingAssets() override { return loadingAssets; }

    using IGameAssets::ForceLoadAsset;
    using IGameAssets::LoadAssetAsync;
    using IGameAssets::PreloadAsync;

    // Read-only views, for diagnostics and tests.
    const AssetMap& LoadedAssets() const { return loadedAssets; }
    // The reference stays tied to this object: it shows later changes and must not outlive the
    // service.
    const AssetMap& LoadedScenes() const { return loadedScenes; }
    // Holds keys and not handles. To reach an asset from here, look its key up in the other maps.
    const std::unordered_map<std::string, std::vector<std::string>>& AssetsAutoUnloadByScene() const {
        return assetsAutoUnloadByScene;
    }

protected:
    // The slot every asset load by key goes through.
    virtual AssetHandle LoadAssetByKey(const std::string& key, bool isAutoUnload, const std::string& targetScene);

private:
    using Starter = std::function<AssetHandle()>;
    // Both the map and the way to start the load are arguments, so one routine can serve the asset
    // maps and the scene map alike.
    AssetHandle SharedLoad(AssetMap& cache, const Starter& starter, const std::string& key, bool isAutoUnload,
                           const std::string& targetScene);
    void RecordForScene(const std::string& key, const std::string& targetScene);
    // Takes the key out of the first map that has it; an empty handle (and the warning) when none does.
    AssetHandle RemoveKey(const std::string& key);
    // The label and the operation are taken by value, so the coroutine frame owns the string and
    // shares the operation for as long as it runs.
    engine::Task<void> RunLabelLoad(std::string label, std::shared_ptr<engine::AssetOperation> op);
    // Static because the check depends on the reference alone and on none of the maps.
    static void ValidateReference(const AssetReference& reference);

    // Shared ownership keeps the store alive at least as long as this service.
    std::shared_ptr<engine::AssetStore> store;
    AssetMap loadingAssets;
    AssetMap loadedAssets;
    AssetMap loadedScenes;
    // Scene name to asset keys. A vector does not reject duplicates by itself, so code that adds a
    // key has to check first if it must appear once.
    std::unordered_map<std::string, std::vector<std::string>> assetsAutoUnloadByScene;
};

} // namespace framework
