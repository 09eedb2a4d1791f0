#include "framework/pool/object_pool_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "framework/di/di_extensions.h"

namespace framework {

using engine::GameObject;

ObjectPoolManager::ObjectPoolManager(std::shared_ptr<IGameAssets> gameAssets) : gameAssets(std::move(gameAssets)) {
    Instance = this;
}

ObjectPoolManager::~ObjectPoolManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

ObjectPool* ObjectPoolManager::PoolOf(const GameObject* prefab) const {
    auto it = templateToObjectPool.find(prefab);
    if (it == templateToObjectPool.end() || it->second.prefab.get() != prefab) {
        return nullptr;
    }
    ObjectPool* pool = it->second.pool.get();
    return pool && !pool->isDestroying ? pool : nullptr;
}

di::Scope* ObjectPoolManager::CurrentResolver() const {
    return &DIExtensions::GetCurrentObjectResolver(*this);
}

GameObject& ObjectPoolManager::DefaultRoot(engine::Engine& engine) {
    if (GameObject* root = defaultRoot.get(); root && !root->destroyRequested()) {
        return *root;
    }
    GameObject& root = engine.createObject("ObjectPoolManager");
    defaultRoot = engine::Weak<GameObject>(root);
    return root;
}

ObjectPool* ObjectPoolManager::MakePool(GameObject& prefab, int initialPoolSize, GameObject* root,
                                        di::Scope* container) {
    if (ObjectPool* existing = PoolOf(&prefab)) {
        return existing;
    }
    engine::Engine& engine = prefab.engine();
    GameObject& parent = root ? *root : DefaultRoot(engine);
    GameObject& holder = engine.createObject("[Pool] " + prefab.name(), &parent);
    auto& pool = holder.addComponent<ObjectPool>();
    pool.template_ = engine::Weak<GameObject>(prefab);
    templateToObjectPool[&prefab] = {engine::Weak<GameObject>(prefab), engine::Weak<ObjectPool>(pool)};
    while (static_cast<int>(pool.pooledObjects.size()) < initialPoolSize) {
        pool.MakeFreeCopy(container);
    }
    return &pool;
}

ObjectPool* ObjectPoolManager::CreatePool(GameObject* prefab, int initialPoolSize, GameObject* root) {
    return prefab ? MakePool(*prefab, initialPoolSize, root, nullptr) : nullptr;
}

ObjectPool* ObjectPoolManager::CreatePoolForAutoInject(GameObject* prefab, int initialPoolSize, GameObject* root) {
    return prefab ? MakePool(*prefab, initialPoolSize, root, CurrentResolver()) : nullptr;
}

GameObject* ObjectPoolManager::Spawn(GameObject* prefab, GameObject* parent, Vector3 position, Quaternion rotation) {
    if (!prefab) {
        return nullptr;
    }
    ObjectPool* pool = PoolOf(prefab);
    if (!pool) {
        pool = CreatePool(prefab, 1);
    }
    GameObject* obj = pool->Spawn(parent, position, rotation);
    if (obj) {
        spawnedObjToObjectPool[obj] = {engine::Weak<GameObject>(*obj), engine::Weak<ObjectPool>(*pool)};
    }
    return obj;
}

GameObject* ObjectPoolManager::SpawnWithAutoInject(GameObject* prefab, GameObject* parent, Vector3 position,
                                                   Quaternion rotation) {
    if (!prefab) {
        return nullptr;
    }
    ObjectPool* pool = PoolOf(prefab);
    if (!pool) {
        pool = CreatePoolForAutoInject(prefab, 1);
    }
    GameObject* obj = pool->SpawnWithAutoInject(parent, position, rotation, CurrentResolver());
    if (obj) {
        spawnedObjToObjectPool[obj] = {engine::Weak<GameObject>(*obj), engine::Weak<ObjectPool>(*pool)};
    }
    return obj;
}

void ObjectPoolManager::Recycle(GameObject& obj, GameObject* parent) {
    auto it = spawnedObjToObjectPool.find(&obj);
    if (it == spawnedObjToObjectPool.end() || it->second.obj.get() != &obj) {
        engine::log::warning("Can't recycle object " + ObjectPath(obj) + ", maybe you already recycled it!");
        return;
    }
    if (ObjectPool* pool = it->second.pool.get()) {
        pool->Recycle(obj);
    }
    if (parent) {
        obj.setParent(parent, true);
    }
    spawnedObjToObjectPool.erase(&obj);
}

engine::Task<void> ObjectPoolManager::Recycle(engine::Weak<GameObject> obj, float delay) {
    co_await engine::delay(delay);
    if (GameObject* target = obj.get()) {
        Recycle(*target);
    }
}

void ObjectPoolManager::RecycleAll() {
    // Copies that died while out are forgotten; the rest go back.
    for (auto it = spawnedObjToObjectPool.begin(); it != spawnedObjToObjectPool.end();) {
        if (!it->second.obj) {
            it = spawnedObjToObjectPool.erase(it);
        } else {
            tempList.push_back(it->second.obj.get());
            ++it;
        }
    }
    for (GameObject* obj : tempList) {
        Recycle(*obj);
    }
    tempList.clear();
}

void ObjectPoolManager::RecycleAll(GameObject* prefab) {
    if (ObjectPool* pool = PoolOf(prefab)) {
        RecycleAllOf(*pool);
    }
}

void ObjectPoolManager::RecycleAllOf(ObjectPool& pool) {
    for (auto& weak : pool.spawnedObjects) {
        if (GameObject* obj = weak.get()) {
            tempList.push_back(obj);
        }
    }
    for (GameObject* obj : tempList) {
        Recycle(*obj);
    }
    tempList.clear();
}

int ObjectPoolManager::CountPooled(GameObject* prefab) const {
    ObjectPool* pool = PoolOf(prefab);
    return pool ? static_cast<int>(pool->pooledObjects.size()) : 0;
}

int ObjectPoolManager::CountSpawned(GameObject* prefab) const {
    ObjectPool* pool = PoolOf(prefab);
    return pool ? static_cast<int>(pool->spawnedObjects.size()) : 0;
}

int ObjectPoolManager::CountAllPooled() const {
    int count = 0;
    for (const auto& [prefab, entry] : templateToObjectPool) {
        if (ObjectPool* pool = entry.pool.get()) {
            count += static_cast<int>(pool->pooledObjects.size());
        }
    }
    return count;
}

namespace {
template <typename Source>
std::vector<engine::GameObject*>& fill(const Source* source, std::vector<engine::GameObject*>& list, bool appendList) {
    if (!appendList) {
        list.clear();
    }
    if (source) {
        for (const auto& weak : *source) {
            if (auto* obj = weak.get()) {
                list.push_back(obj);
            }
        }
    }
    return list;
}
} // namespace

std::vector<GameObject*>& ObjectPoolManager::GetPooled(GameObject* prefab, std::vector<GameObject*>& list,
                                                       bool appendList) {
    ObjectPool* pool = PoolOf(prefab);
    return fill(pool ? &pool->pooledObjects : nullptr, list, appendList);
}

std::vector<GameObject*>& ObjectPoolManager::GetSpawned(GameObject* prefab, std::vector<GameObject*>& list,
                                                        bool appendList) {
    ObjectPool* pool = PoolOf(prefab);
    return fill(pool ? &pool->spawnedObjects : nullptr, list, appendList);
}

bool ObjectPoolManager::IsSpawned(const GameObject& obj) const {
    auto it = spawnedObjToObjectPool.find(&obj);
    return it != spawnedObjToObjectPool.end() && it->second.obj.get() == &obj;
}

void ObjectPoolManager::CleanUpPooled(GameObject* prefab) {
    if (ObjectPool* pool = PoolOf(prefab)) {
        pool->CleanUpPooled();
    }
}

void ObjectPoolManager::CleanUpAll(GameObject* prefab) {
    ObjectPool* pool = PoolOf(prefab);
    if (!pool) {
        return;
    }
    RecycleAll(prefab);
    pool->CleanUpPooled();
    templateToObjectPool.erase(prefab);
    if (auto it = mapTemplateToKey.find(prefab); it != mapTemplateToKey.end()) {
        const std::string key = it->second;
        mapTemplateToKey.erase(it);
        cachedLoadedTemplate.erase(key);
        gameAssets->ReleaseAsset(key);
    }
}

void ObjectPoolManager::DestroyPool(GameObject* prefab) {
    if (ObjectPool* pool = PoolOf(prefab)) {
        pool->engine().destroy(pool->gameObject());
    }
}

void ObjectPoolManager::OnPoolDestroyed(ObjectPool& pool) {
    const GameObject* prefab = pool.template_.get();
    auto it = templateToObjectPool.find(prefab);
    // A container left over from an earlier CleanUpAll must not clean the pool that replaced it.
    if (!prefab || it == templateToObjectPool.end() || it->second.pool.get() != &pool) {
        return;
    }
    RecycleAllOf(pool);
    pool.CleanUpPooled();
    templateToObjectPool.erase(it);
    if (auto keyIt = mapTemplateToKey.find(prefab); keyIt != mapTemplateToKey.end()) {
        const std::string key = keyIt->second;
        mapTemplateToKey.erase(keyIt);
        cachedLoadedTemplate.erase(key);
        gameAssets->ReleaseAsset(key);
    }
}

GameObject* ObjectPoolManager::FromKey(const std::string& key, const TypedAssetHandle<engine::ObjectTemplate>& handle) {
    auto asset = handle.result();
    GameObject* prefab = asset ? asset->root() : nullptr;
    if (prefab && !cachedLoadedTemplate.contains(key)) {
        cachedLoadedTemplate[key] = engine::Weak<GameObject>(*prefab);
        mapTemplateToKey[prefab] = key;
    }
    return prefab;
}

engine::Task<ObjectPool*> ObjectPoolManager::CreatePool(std::string key, int initialPoolSize,
                                                        engine::Weak<GameObject> root) {
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, false, "");
    co_await handle;
    co_return CreatePool(FromKey(key, handle), initialPoolSize, root.get());
}

engine::Task<GameObject*> ObjectPoolManager::Spawn(std::string key, engine::Weak<GameObject> parent, Vector3 position,
                                                   Quaternion rotation) {
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, false, "");
    co_await handle;
    co_return Spawn(FromKey(key, handle), parent.get(), position, rotation);
}

} // namespace framework
