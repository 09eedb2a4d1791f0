/*
 * Offers shorthand calls for pooling that fill in omitted arguments and pass the rest to the one
 * shared manager. An omitted parent means the pool's container, an omitted position the world
 * origin, an omitted rotation identity, and an omitted pool size zero. No state is held here, and
 * the manager is looked up anew on each call. Pools are found by the template's address, so the
 * same prefab object must be passed to spawn, count, clean up and destroy.
 */
#pragma once

#include "framework/pool/object_pool_manager.h"

// Pooling from anywhere without injection: every form forwards to ObjectPoolManager::Instance, which exists
// once the application scope is built.
namespace framework::ObjectPoolExtensions {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The destructor clears the instance, so calls made after the manager is gone throw here just like
// calls made too early.
inline ObjectPoolManager& Manager() {
    if (!ObjectPoolManager::Instance) {
        throw std::logic_error("ObjectPoolManager is not constructed yet");
    }
    return *ObjectPoolManager::Instance;
}

// Makes the container but no copies yet. If the prefab already has a pool, that pool is returned
// and the root is ignored.
inline ObjectPool* CreatePool(GameObject* prefab, GameObject* root = nullptr) {
    return Manager().CreatePool(prefab, 0, root);
}
// A literal 0 as second argument selects this overload, being an exact match for int; nullptr
// selects the one taking a root.
inline ObjectPool* CreatePool(GameObject* prefab, int initialPoolSize, GameObject* root = nullptr) {
    return Manager().CreatePool(prefab, initialPoolSize, root);
}
inline ObjectPool* CreatePool(engine::Component& prefab, GameObject* root = nullptr) {
    return Manager().CreatePool(prefab, 0, root);
}
inline ObjectPool* CreatePool(engine::Component& prefab, int initialPoolSize, GameObject* root = nullptr) {
    return Manager().CreatePool(prefab, initialPoolSize, root);
}
// Returns null for a null prefab. A first spawn creates the pool.
inline GameObject* Spawn(GameObject* prefab, GameObject* parent, Vector3 position, Quaternion rotation) {
    return Manager().Spawn(prefab, parent, position, rotation);
}
inline GameObject* Spawn(GameObject* prefab, Vector3 position, Quaternion rotation) {
    return Manager().Spawn(prefab, nullptr, position, rotation);
}
// The copy gets identity rotation, not the prefab's own.
inline GameObject* Spawn(GameObject* prefab, GameObject* parent, Vector3 position) {
    return Manager().Spawn(prefab, parent, position, engine::identityRotation());
}
inline GameObject* Spawn(GameObject* prefab, Vector3 position) {
    return Manager().Spawn(prefab, nullptr, position, engine::identityRotation());
}
// Positions are in world space, so the copy lands at the world origin even under a parent that
// stands elsewhere.
inline GameObject* Spawn(GameObject* prefab, GameObject* parent) {
    return Manager().Spawn(prefab, parent, Vector3{0.0f}, engine::identityRotation());
}
inline GameObject* Spawn(GameObject* prefab) {
    return Manager().Spawn(prefab, nullptr, Vector3{0.0f}, engine::identityRotation());
}
// The constraint limits T to component types, and the result keeps that type, so callers need no
// cast.
template <std::derived_from<engine::Component> T>
T* Spawn(T& prefab, GameObject* parent = nullptr, Vector3 position = Vector3{0.0f},
         Quaternion rotation = engine::identityRotation()) {
    return Manager().Spawn(prefab, parent, position, rotation);
}
// A position as second argument selects this form, a parent pointer the one above.
template <std::derived_from<engine::Component> T>
T* Spawn(T& prefab, Vector3 position, Quaternion rotation) {
    return Manager().Spawn(prefab, nullptr, position, rotation);
}
template <std::derived_from<engine::Component> T>
T* Spawn(T& prefab, Vector3 position) {
    return Manager().Spawn(prefab, nullptr, position, engine::identityRotation());
}
// The parent decides which scene scope injects the copy. Throws std::logic_error when no scope is
// found.
inline GameObject* SpawnWithAutoInject(GameObject* prefab, GameObject* parent, Vector3 position) {
    return Manager().SpawnWithAutoInject(prefab, parent, position, engine::identityRotation());
}
// With no parent, the scope is looked up from the pool's own object.
inline GameObject* SpawnWithAutoInject(GameObject* prefab, Vector3 position, Quaternion rotation) {
    return Manager().SpawnWithAutoInject(prefab, nullptr, position, rotation);
}
// Accepts objects with a current spawn record; anything else, such as a copy recycled twice, is
// logged and left alone.
inline void Recycle(GameObject& obj) {
    Manager().Recycle(obj, nullptr);
}
// The copy is free again but waits, inactive, under the given parent instead of the container.
inline void Recycle(GameObject& obj, GameObject* parent) {
    Manager().Recycle(obj, parent);
}
// Recycles the whole object. The component must sit on the spawned object itself, as records are
// kept for that object and not for its children.
inline void Recycle(engine::Component& obj) {
    Manager().Recycle(obj.gameObject(), nullptr);
}
// Does nothing when the prefab has no pool.
inline void RecycleAll(GameObject* prefab) {
    Manager().RecycleAll(prefab);
}
inline void RecycleAll(engine::Component& prefab) {
    Manager().RecycleAll(&prefab.gameObject());
}
// Counts entries, including copies destroyed while free, so it can exceed the number GetPooled
// returns. Zero without a pool.
inline int CountPooled(GameObject* prefab) {
    return Manager().CountPooled(prefab);
}
inline int CountSpawned(GameObject* prefab) {
    return Manager().CountSpawned(prefab);
}
inline int CountPooled(const engine::Component& prefab) {
    return Manager().CountPooled(prefab);
}
inline int CountSpawned(const engine::Component& prefab) {
    return Manager().CountSpawned(prefab);
}
// Returns the caller's own list, emptied first unless appending; destroyed copies are left out.
inline std::vector<GameObject*>& GetSpawned(GameObject* prefab, std::vector<GameObject*>& list,
                                            bool appendList = false) {
    return Manager().GetSpawned(prefab, list, appendList);
}
// A separate snapshot, so copies can be recycled while walking it.
inline std::vector<GameObject*> GetSpawned(GameObject* prefab) {
    std::vector<GameObject*> list;
    Manager().GetSpawned(prefab, list, false);
    return list;
}
inline std::vector<GameObject*>& GetPooled(GameObject* prefab, std::vector<GameObject*>& list,
                                           bool appendList = false) {
    return Manager().GetPooled(prefab, list, appendList);
}
inline std::vector<GameObject*> GetPooled(GameObject* prefab) {
    std::vector<GameObject*> list;
    Manager().GetPooled(prefab, list, false);
    return list;
}
template <std::derived_from<engine::Component> T>
std::vector<T*>& GetSpawned(T& prefab, std::vector<T*>& list, bool appendList = false) {
    return Manager().GetSpawned(prefab, list, appendList);
}
template <std::derived_from<engine::Component> T>
std::vector<T*> GetSpawned(T& prefab) {
    std::vector<T*> list;
    Manager().GetSpawned(prefab, list, false);
    return list;
}
template <std::derived_from<engine::Component> T>
std::vector<T*>& GetPooled(T& prefab, std::vector<T*>& list, bool appendList = false) {
    return Manager().GetPooled(prefab, list, appendList);
}
template <std::derived_from<engine::Component> T>
std::vector<T*> GetPooled(T& prefab) {
    std::vector<T*> list;
    Manager().GetPooled(prefab, list, false);
    return list;
}
// Copies in use are untouched and the pool stays usable.
inline void CleanUpPooled(GameObject* prefab) {
    Manager().CleanUpPooled(prefab);
}
inline void CleanUpPooled(engine::Component& prefab) {
    Manager().CleanUpPooled(prefab);
}
// Takes back the copies in use, destroys them along with the free ones and forgets the pool; a
// later spawn builds a new one.
inline void CleaUpAll(GameObject* prefab) {
    Manager().CleanUpAll(prefab);
}
inline void CleaUpAll(engine::Component& prefab) {
    Manager().CleanUpAll(prefab);
}
// Destroys the container object; the pool's own teardown then cleans up its copies.
inline void DestroyPool(GameObject* prefab) {
    Manager().DestroyPool(prefab);
}
inline void DestroyPool(engine::Component& prefab) {
    Manager().DestroyPool(&prefab.gameObject());
}

} // namespace framework::ObjectPoolExtensions
