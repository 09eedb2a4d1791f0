/*
 * Moves the copies of one template between a stack of free ones and a list of spawned ones.
 * Spawning takes the newest usable free copy or clones the template, and recycling puts the copy
 * back, inactive. The index maps a copy's address to its node in the spawned list and must change
 * together with that list. When the container is destroyed, the pool reports to the manager, which
 * recycles and destroys the copies.
 */
#include "framework/pool/object_pool.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/injectable_component.h"
#include "framework/pool/object_pool_manager.h"

#include <algorithm>

namespace framework {

using engine::GameObject;

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        // Names are put in front while walking up: "C", then "B/C", then "A/B/C".
        path = p->name() + "/" + path;
    }
    return path;
}

GameObject* ObjectPool::TakeLiveFreeCopy() {
    // Dead copies and those waiting to be destroyed are discarded on the way, so one call may
    // shrink the stack by several entries.
    while (!pooledObjects.empty()) {
        engine::Weak<GameObject> last = pooledObjects.back();
        pooledObjects.pop_back();
        if (GameObject* copy = last.get(); copy && !copy->destroyRequested()) {
            return copy;
        }
    }
    return nullptr;
}

GameObject& ObjectPool::Clone(engine::Vector3 position, engine::Quaternion rotation, GameObject* parent,
                              di::Scope* container) {
    // The template must be alive here; spawning checks it before calling.
    const GameObject& original = *template_.get();
    if (container) {
        GameObject& copy = di::InstantiateTemplate(*container, original, parent);
        copy.transform().setPositionAndRotation(position, rotation);
        return copy;
    }
    return engine().instantiate(original, position, rotation, parent);
}

GameObject* ObjectPool::SpawnFrom(GameObject* parent, engine::Vector3 position, engine::Quaternion rotation,
                                  di::Scope* container) {
    GameObject* target = parent ? parent : &gameObject();
    GameObject* copy = TakeLiveFreeCopy();
    if (copy) {
        // World placement on reuse too: a copy parked under another parent must not land relative to it.
        copy->setParent(target, true);
        copy->transform().setPositionAndRotation(position, rotation);
        // Use may have changed the scale, so it is reset from the template; if the template is
        // gone, the copy keeps its scale.
        if (const GameObject* original = template_.get()) {
            copy->transform().setLocalScale(original->transform().localScale());
        }
        // Activated last, so the copy is already placed and scaled when it becomes active.
        copy->setActive(true);
    } else {
        // Reuse works without the template; spawning fails only when no free copy is usable and
        // the template is gone.
        if (!template_) {
            return nullptr;
        }
        copy = &Clone(position, rotation, target, container);
    }
    spawnedObjects.emplace_back(*copy);
    // List iterators stay valid while other nodes come and go, so the stored one can be used later
    // for removal.
    spawnedIndex[copy] = std::prev(spawnedObjects.end());
    return copy;
}

GameObject* ObjectPool::Spawn(GameObject* parent, engine::Vector3 position, engine::Quaternion rotation) {
    return SpawnFrom(parent, position, rotation, nullptr);
}

GameObject* ObjectPool::SpawnWithAutoInject(GameObject* parent, engine::Vector3 position, engine::Quaternion rotation,
                                            di::Scope* container) {
    return SpawnFrom(parent, position, rotation, container);
}

GameObject& ObjectPool::MakeFreeCopy(di::Scope* container) {
    const GameObject& original = *template_.get();
    GameObject& copy =
        Clone(original.transform().localPosition(), original.transform().localRotation(), &gameObject(), container);
    copy.setActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

void ObjectPool::Recycle(GameObject& obj) {
    if (auto it = spawnedIndex.find(&obj); it != spawnedIndex.end()) {
        spawnedObjects.erase(it->second);
        spawnedIndex.erase(it);
    }
    // A copy about to be destroyed leaves the spawned list but must not become available again.
    if (obj.destroyRequested()) {
        return;
    }
    pooledObjects.emplace_back(obj);
    obj.setActive(false);
    // A container being destroyed takes no new children; the copy stays where it is until the
    // cleanup destroys it.
    if (!isDestroying) {
        obj.setParent(&gameObject(), true);
    }
}

void ObjectPool::CleanUpPooled() {
    for (auto& weak : pooledObjects) {
        if (GameObject* copy = weak.get()) {
            engine().destroy(*copy);
        }
    }
    pooledObjects.clear();
}

void ObjectPool::onDestroy() {
    // Set before the manager is told: from here on its lookups treat this pool as absent, and
    // recycling stops moving copies under the container.
    isDestroying = true;
    if (ObjectPoolManager* manager = ObjectPoolManager::Instance) {
        manager->OnPoolDestroyed(*this);
    }
}

} // namespace framework
