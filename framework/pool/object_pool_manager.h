#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace framework {

class SceneScope;

// One pool per template; templates may also be named by asset key. Spawned copies are active scene objects,
// recycled ones inactive under their pool's container. Main thread only.
class ObjectPoolManager {
public:
    using Dependencies = di::Deps<IGameAssets>;
    using GameObject = engine::GameObject;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;

    // The most recently constructed manager; ObjectPoolExtensions forwards to it.
    static inline ObjectPoolManager* Instance = nullptr;

    explicit ObjectPoolManager(std::shared_ptr<IGameAssets> gameAssets);
    ~ObjectPoolManager();
    ObjectPoolManager(const ObjectPoolManager&) = delete;
    ObjectPoolManager& operator=(const ObjectPoolManager&) = delete;

    // --- by template
    ObjectPool* CreatePool(GameObject* prefab, int initialPoolSize = 0, GameObject* root = nullptr);
    // Copies made for an injected pool are injected by the scope of the scene they go into (the root's, or with
    // no root the world scope while the world scene is loaded: DIExtensions::ScopeForSceneObject). A pool made
    // so without a root lives in that scope's scene, so the world's pools and their copies, wired to the world's
    // bus and services, go with the world scene instead of waiting, deaf, for its next load.
    ObjectPool* CreatePoolForAutoInject(GameObject* prefab, int initialPoolSize = 0, GameObject* root = nullptr);

    GameObject* Spawn(GameObject* prefab, GameObject* parent, Vector3 position, Quaternion rotation);
    GameObject* Spawn(GameObject* prefab, Vector3 position, Quaternion rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    GameObject* Spawn(GameObject* prefab, GameObject* parent, Vector3 position) {
        return Spawn(prefab, parent, position, engine::identityRotation());
    }
    GameObject* Spawn(GameObject* prefab, GameObject* parent) {
        return Spawn(prefab, parent, Vector3{0.0f}, engine::identityRotation());
    }
    GameObject* Spawn(GameObject* prefab, Vector3 position) {
        return Spawn(prefab, nullptr, position, engine::identityRotation());
    }
    GameObject* Spawn(GameObject* prefab) { return Spawn(prefab, nullptr, Vector3{0.0f}, engine::identityRotation()); }
    // A copy made for this spawn is injected by the scope of the scene it goes into: the parent's scene, or with
    // no parent the pool's (see CreatePoolForAutoInject). A reused copy keeps the injection it had.
    GameObject* SpawnWithAutoInject(GameObject* prefab, GameObject* parent, Vector3 position, Quaternion rotation);

    void Recycle(GameObject& obj, GameObject* parent = nullptr);
    // Once started by the caller: waits the delay in scene time, then recycles without parent.
    engine::Task<void> Recycle(engine::Weak<GameObject> obj, float delay);
    void RecycleAll(GameObject* prefab);
    void RecycleAll();

    int CountPooled(GameObject* prefab) const;
    int CountSpawned(GameObject* prefab) const;
    int CountAllPooled() const;
    std::vector<GameObject*>& GetPooled(GameObject* prefab, std::vector<GameObject*>& list, bool appendList = false);
    std::vector<GameObject*>& GetSpawned(GameObject* prefab, std::vector<GameObject*>& list, bool appendList = false);
    bool IsSpawned(const GameObject& obj) const;
    // A number for the copy's current time out of the pool, new at every spawn; 0 while it is not out. A holder
    // compares it to tell that its copy went back and now serves someone else.
    std::uint64_t SpawnId(const GameObject& obj) const;
    void CleanUpPooled(GameObject* prefab);
    void CleanUpAll(GameObject* prefab);
    void DestroyPool(GameObject* prefab);

    // --- by asset key (the template is loaded with auto-unload off)
    engine::Task<ObjectPool*> CreatePool(std::string key, int initialPoolSize = 0, engine::Weak<GameObject> root = {});
    engine::Task<GameObject*> Spawn(std::string key, engine::Weak<GameObject> parent, Vector3 position,
                                    Quaternion rotation);
    engine::Task<GameObject*> Spawn(std::string key, engine::Weak<GameObject> parent) {
        return Spawn(std::move(key), std::move(parent), Vector3{0.0f}, engine::identityRotation());
    }
    engine::Task<GameObject*> Spawn(std::string key, Vector3 position) {
        return Spawn(std::move(key), {}, position, engine::identityRotation());
    }
    engine::Task<GameObject*> Spawn(std::string key, engine::Weak<GameObject> parent, Vector3 position) {
        return Spawn(std::move(key), std::move(parent), position, engine::identityRotation());
    }
    engine::Task<GameObject*> Spawn(std::string key, Vector3 position, Quaternion rotation) {
        return Spawn(std::move(key), {}, position, rotation);
    }
    engine::Task<GameObject*> Spawn(std::string key) {
        return Spawn(std::move(key), {}, Vector3{0.0f}, engine::identityRotation());
    }
    template <typename T>
    engine::Task<T*> Spawn(std::string key);

    // --- component forms: the component's object is the template or the object
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab, GameObject* parent, Vector3 position, Quaternion rotation) {
        GameObject* obj = Spawn(&prefab.gameObject(), parent, position, rotation);
        return obj ? obj->getComponent<T>() : nullptr;
    }
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab, Vector3 position, Quaternion rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab, GameObject* parent, Vector3 position) {
        return Spawn(prefab, parent, position, engine::identityRotation());
    }
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab, GameObject* parent) {
        return Spawn(prefab, parent, Vector3{0.0f}, engine::identityRotation());
    }
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab, Vector3 position) {
        return Spawn(prefab, nullptr, position, engine::identityRotation());
    }
    template <std::derived_from<engine::Component> T>
    T* Spawn(T& prefab) {
        return Spawn(prefab, nullptr, Vector3{0.0f}, engine::identityRotation());
    }
    ObjectPool* CreatePool(engine::Component& prefab, int initialPoolSize = 0, GameObject* root = nullptr) {
        return CreatePool(&prefab.gameObject(), initialPoolSize, root);
    }
    void Recycle(engine::Component& obj, GameObject* parent = nullptr) { Recycle(obj.gameObject(), parent); }
    void RecycleAll(engine::Component& prefab) { RecycleAll(&prefab.gameObject()); }
    int CountPooled(const engine::Component& prefab) const { return CountPooled(&prefab.gameObject()); }
    int CountSpawned(const engine::Component& prefab) const { return CountSpawned(&prefab.gameObject()); }
    // The components of type T on the listed objects; an object without one adds nothing.
    template <std::derived_from<engine::Component> T>
    std::vector<T*>& GetPooled(T& prefab, std::vector<T*>& list, bool appendList = false) {
        return ComponentsOf(GetPooled(&prefab.gameObject(), tempList, false), list, appendList);
    }
    template <std::derived_from<engine::Component> T>
    std::vector<T*>& GetSpawned(T& prefab, std::vector<T*>& list, bool appendList = false) {
        return ComponentsOf(GetSpawned(&prefab.gameObject(), tempList, false), list, appendList);
    }
    void CleanUpPooled(engine::Component& prefab) { CleanUpPooled(&prefab.gameObject()); }
    void CleanUpAll(engine::Component& prefab) { CleanUpAll(&prefab.gameObject()); }

    // Called by a pool whose container is being destroyed.
    void OnPoolDestroyed(ObjectPool& pool);
    ObjectPool* PoolOf(const GameObject* prefab) const;

private:
    // Fills the list from the scratch list of objects, then empties the scratch list.
    template <typename T>
    std::vector<T*>& ComponentsOf(std::vector<GameObject*>& objects, std::vector<T*>& list, bool appendList) {
        if (!appendList) {
            list.clear();
        }
        for (GameObject* obj : objects) {
            if (T* component = obj ? obj->getComponent<T>() : nullptr) {
                list.push_back(component);
            }
        }
        objects.clear();
        return list;
    }

    struct PoolEntry {
        engine::Weak<GameObject> prefab;
        engine::Weak<ObjectPool> pool;
    };
    struct SpawnedEntry {
        engine::Weak<GameObject> obj;
        engine::Weak<ObjectPool> pool;
        std::uint64_t spawnId = 0;
    };
    ObjectPool* MakePool(GameObject& prefab, int initialPoolSize, GameObject* root, SceneScope* injector);
    // The scene's "ObjectPoolManager" object, made when missing.
    GameObject& DefaultRoot(engine::Scene& scene);
    // Works on a copy of the pool's list: recycling changes it.
    void RecycleAllOf(ObjectPool& pool);
    // The scope that injects copies placed under `parent` (DIExtensions::ScopeForSceneObject); throws
    // std::logic_error when no scene scope is loaded.
    SceneScope& InjectorFor(engine::Engine& engine, const GameObject* parent) const;
    void RecordSpawn(GameObject& obj, ObjectPool& pool);
    GameObject* FromKey(const std::string& key, const TypedAssetHandle<engine::ObjectTemplate>& handle);

    std::shared_ptr<IGameAssets> gameAssets;
    std::vector<GameObject*> tempList;
    std::unordered_map<const GameObject*, PoolEntry> templateToObjectPool;
    std::unordered_map<const GameObject*, SpawnedEntry> spawnedObjToObjectPool;
    std::map<std::string, engine::Weak<GameObject>> cachedLoadedTemplate;
    std::unordered_map<const GameObject*, std::string> mapTemplateToKey;
    // One per scene that holds pools; the active scene's is the default root of plain pools.
    std::vector<engine::Weak<GameObject>> defaultRoots;
    std::uint64_t lastSpawnId = 0;
};

template <typename T>
engine::Task<T*> ObjectPoolManager::Spawn(std::string key) {
    GameObject* obj = co_await Spawn(std::move(key));
    co_return obj ? obj->getComponent<T>() : nullptr;
}

} // namespace framework
