/*
 * Keeps one pool for each template and a record of the copies handed out, so a copy can be
 * returned without naming its pool. A spawn finds or makes the pool, takes a copy and records it;
 * recycling looks up the record, gives the copy back and drops the record. Both maps are keyed by
 * address and also hold a weak reference, since a new object may occupy a dead one's address. The
 * forms taking a string key load the template first and then follow the same path.
 */
#include "framework/pool/object_pool_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "framework/di/di_extensions.h"
#include "framework/di/scene_scope.h"

namespace framework {

using engine::GameObject;

ObjectPoolManager::ObjectPoolManager(std::shared_ptr<IGameAssets> gameAssets) : gameAssets(std::move(gameAssets)) {
    Instance = this;
}

ObjectPoolManager::~ObjectPoolManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // pointer.
    if (Instance == this) {
        Instance = nullptr;
    }
}

ObjectPool* ObjectPoolManager::PoolOf(const GameObject* prefab) const {
    auto it = templateToObjectPool.find(prefab);
    // The weak reference must still lead to this very prefab; otherwise the entry belongs to a
    // dead object whose address was reused.
    if (it == templateToObjectPool.end() || it->second.prefab.get() != prefab) {
        return nullptr;
    }
    ObjectPool* pool = it->second.pool.get();
    // A pool being torn down counts as missing, so nothing more is spawned from it.
    return pool && !pool->isDestroying ? pool : nullptr;
}

// Returns a reference so callers can use the scope unchecked; having none is an exception.
SceneScope& ObjectPoolManager::InjectorFor(engine::Engine& engine, const GameObject* parent) const {
    if (SceneScope* scope = DIExtensions::ScopeForSceneObject(engine, parent)) {
        return *scope;
    }
    throw std::logic_error("No scene scope is loaded");
}

GameObject& ObjectPoolManager::DefaultRoot(engine::Scene& scene) {
    // Dead roots are dropped first, because the loop below dereferences the remaining ones without
    // a check.
    std::erase_if(defaultRoots, [](const auto& root) { return !root || root->destroyRequested(); });
    for (const auto& root : defaultRoots) {
        // A root that was moved under another object no longer qualifies, and its scene gets a new
        // one.
        if (&root->scene() == &scene && !root->parent()) {
            return *root.get();
        }
    }
    GameObject& root = scene.createObject("ObjectPoolManager");
    defaultRoots.emplace_back(root);
    return root;
}

ObjectPool* ObjectPoolManager::MakePool(GameObject& prefab, int initialPoolSize, GameObject* root,
                                        SceneScope* injector) {
    // An existing pool is returned as it is: size, root and injector are ignored.
    if (ObjectPool* existing = PoolOf(&prefab)) {
        return existing;
    }
    engine::Engine& engine = prefab.engine();
    // Without a given root the pool goes to the injector's scene, so that it lives with the scope
    // that made its copies, or else to the active scene.
    if (!root) {
        root = &DefaultRoot(injector ? injector->gameObject().scene() : engine.scenes().activeScene());
    }
    GameObject& holder = engine.createObject("[Pool] " + prefab.name(), root);
    auto& pool = holder.addComponent<ObjectPool>();
    pool.template_ = engine::Weak<GameObject>(prefab);
    // Registered before any copy is made, so code that runs during cloning and asks for this
    // prefab finds this pool. The assignment also overwrites a stale entry at the same address.
    templateToObjectPool[&prefab] = {engine::Weak<GameObject>(prefab), engine::Weak<ObjectPool>(pool)};
    di::Scope* container = injector ? &injector->Container() : nullptr;
    // The cast keeps the comparison signed: a size of -1 makes no copies, whereas compared as
    // unsigned it would be a huge number.
    while (static_cast<int>(pool.pooledObjects.size()) < initialPoolSize) {
        pool.MakeFreeCopy(container);
    }
    return &pool;
}

ObjectPool* ObjectPoolManager::CreatePool(GameObject* prefab, int initialPoolSize, GameObject* root) {
    return prefab ? MakePool(*prefab, initialPoolSize, root, nullptr) : nullptr;
}

ObjectPool* ObjectPoolManager::CreatePoolForAutoInject(GameObject* prefab, int initialPoolSize, GameObject* root) {
    // The scope is looked up before the existing pool is, so this can throw even when the prefab
    // already has one.
    return prefab ? MakePool(*prefab, initialPoolSize, root, &InjectorFor(prefab->engine(), root)) : nullptr;
}

void ObjectPoolManager::RecordSpawn(GameObject& obj, ObjectPool& pool) {
    // A new number for each spawn tells one use of a copy from the next: a copy recorded as 7 may
    // come back later as 9. The assignment also replaces a stale record at the same address.
    spawnedObjToObjectPool[&obj] = {engine::Weak<GameObject>(obj), engine::Weak<ObjectPool>(pool), ++lastSpawnId};
}

GameObject* ObjectPoolManager::Spawn(GameObject* prefab, GameObject* parent, Vector3 position, Quaternion rotation) {
    if (!prefab) {
        return nullptr;
    }
    ObjectPool* pool = PoolOf(prefab);
    if (!pool) {
        // Starts with one free copy, which the spawn below takes at once.
        pool = CreatePool(prefab, 1);
    }
    GameObject* obj = pool->Spawn(parent, position, rotation);
    if (obj) {
        RecordSpawn(*obj, *pool);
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
        // Made by the scope the copy is for, so its first copy, taken at once, is injected as this spawn asks.
        pool = MakePool(*prefab, 1, nullptr, &InjectorFor(prefab->engine(), parent));
    }
    // The scope is chosen for each spawn, from the parent or else from the pool's object. It is
    // used when a copy is cloned; a reused copy is not injected again.
    GameObject* obj = pool->SpawnWithAutoInject(
        parent, position, rotation, &InjectorFor(prefab->engine(), parent ? parent : &pool->gameObject()).Container());
    if (obj) {
        RecordSpawn(*obj, *pool);
    }
    return obj;
}

void ObjectPoolManager::Recycle(GameObject& obj, GameObject* parent) {
    auto it = spawnedObjToObjectPool.find(&obj);
    // The record guards against recycling twice, which would put the same copy on the free stack
    // two times and hand it to two users.
    if (it == spawnedObjToObjectPool.end() || it->second.obj.get() != &obj) {
        engine::log::warning("Can't recycle object " + ObjectPath(obj) + ", maybe you already recycled it!");
        return;
    }
    // A copy can outlive its pool; then it is merely forgotten, and moved if a parent was given.
    if (ObjectPool* pool = it->second.pool.get()) {
        pool->Recycle(obj);
    }
    // Must follow the pool's recycling, which moves the copy under the container and would undo
    // this parent.
    if (parent) {
        obj.setParent(parent, true);
    }
    // Erased by key and not through the iterator, so it does not depend on the calls above having
    // left the map unchanged.
    spawnedObjToObjectPool.erase(&obj);
}

// Holds the copy weakly, as it may be destroyed during the delay; then nothing happens.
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
            // Collected first and recycled afterwards, because recycling erases from the map being
            // walked. The scratch list is a member shared with the per-pool form, and both empty
            // it when done.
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

// Takes the pool itself instead of a prefab, since it must also work during teardown, when the
// lookup by prefab hides the pool. Recycling removes nodes from the spawned list, hence the
// collected list here too.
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

// Pools whose object is gone are skipped; free copies that died still count until their entry is
// removed.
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
// A template because free copies are in a vector and spawned ones in a list. A null source,
// meaning no pool, yields an empty list, or an unchanged one when appending.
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
    // An address match alone could be a new object in a dead copy's place, so the weak reference
    // is compared too.
    return it != spawnedObjToObjectPool.end() && it->second.obj.get() == &obj;
}

std::uint64_t ObjectPoolManager::SpawnId(const GameObject& obj) const {
    auto it = spawnedObjToObjectPool.find(&obj);
    // Zero stands for an object that is not spawned.
    return it != spawnedObjToObjectPool.end() && it->second.obj.get() == &obj ? it->second.spawnId : 0;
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
    // Recycling first moves the copies in use to the free stack, so the next line destroys them as
    // well.
    RecycleAll(prefab);
    pool->CleanUpPooled();
    // Just the entry goes; the container object stays in its scene.
    templateToObjectPool.erase(prefab);
    if (auto it = mapTemplateToKey.find(prefab); it != mapTemplateToKey.end()) {
        // Copied, because erasing the entry destroys the string that the next two lines need.
        const std::string key = it->second;
        mapTemplateToKey.erase(it);
        cachedLoadedTemplate.erase(key);
        // Applies to templates loaded by key, and comes after the copies have been marked for
        // destruction and both lookups dropped.
        gameAssets->ReleaseAsset(key);
    }
}

void ObjectPoolManager::DestroyPool(GameObject* prefab) {
    if (ObjectPool* pool = PoolOf(prefab)) {
        // No maps are touched here; the pool's teardown reports back through OnPoolDestroyed,
        // which clears them.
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
    // Runs while the pool is marked as destroying, so the copies are put on the free stack without
    // being moved, and the next line destroys them.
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

// Remembers template and key in both directions, so that dropping the pool can find the key to
// release. A failed load gives null, which the callers pass on as a null result.
GameObject* ObjectPoolManager::FromKey(const std::string& key, const TypedAssetHandle<engine::ObjectTemplate>& handle) {
    auto asset = handle.result();
    GameObject* prefab = asset ? asset->root() : nullptr;
    // Later loads of a key already cached leave both maps as they are.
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
    // If the root was destroyed during the load this passes null, and a newly made pool goes under
    // the default root.
    co_return CreatePool(FromKey(key, handle), initialPoolSize, root.get());
}

// Key and parent are held by value across the wait, the parent weakly: if it dies meanwhile, the
// copy goes under the pool's container.
engine::Task<GameObject*> ObjectPoolManager::Spawn(std::string key, engine::Weak<GameObject> parent, Vector3 position,
                                                   Quaternion rotation) {
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, false, "");
    co_await handle;
    co_return Spawn(FromKey(key, handle), parent.get(), position, rotation);
}

} // namespace framework
