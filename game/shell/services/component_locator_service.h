/*
 * Looks up components on game objects and remembers single results in a map keyed by object and
 * requested type. Single-component lookups go through cachedLookup, which answers from the map or
 * runs the given search and stores what it finds; the interface and list lookups go to the object
 * each time. Entries can also be filled ahead of need, and they stay until they are overwritten or
 * cleared, at the latest on Dispose.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"

#include <map>
#include <typeindex>
#include <utility>
#include <vector>

namespace game {

class IComponentLocatorService {
public:
    virtual ~IComponentLocatorService() = default;
    virtual void ClearCache(engine::GameObject* object) = 0;
    virtual void ClearAllCache() = 0;
};

// A cache of component lookups on scene objects, shared by every cached operation. Entries hold weak references:
// a component destroyed since it was cached reads as missing instead of dangling.
class ComponentLocatorService : public IComponentLocatorService,
                                public framework::IInitializable,
                                public framework::di::IDisposable {
public:
    using Interfaces = framework::di::TypeList<IComponentLocatorService>;

    void Initialize() override {}
    // Empties the map when the container disposes of the service; the components themselves are
    // untouched, since entries do not own them.
    void Dispose() override { ClearAllCache(); }

    template <typename T>
    T* GetComponent(engine::GameObject* object) {
        return cachedLookup<T>(object, [](engine::GameObject& o) { return o.getComponent<T>(); });
    }

    template <typename T>
    bool TryGetComponent(engine::GameObject* object, T*& component) {
        component = GetComponent<T>(object);
        return component != nullptr;
    }

    // Bypasses the cache, whose entries are engine::Component references: an interface type need
    // not convert to one.
    template <typename T>
    T* GetInterface(engine::GameObject* object) {
        return object ? object->getComponent<T>() : nullptr;
    }

    template <typename T>
    T* GetComponentInChildren(engine::GameObject* object, bool includeInactive = false) {
        return cachedLookup<T>(object,
                               [=](engine::GameObject& o) { return o.getComponentInChildren<T>(includeInactive); });
    }

    template <typename T>
    T* GetComponentInParent(engine::GameObject* object, bool includeInactive = false) {
        return cachedLookup<T>(object,
                               [=](engine::GameObject& o) { return o.getComponentInParent<T>(includeInactive); });
    }

    // Lists are not cached, as an entry holds one component; a null object gives an empty list.
    template <typename T>
    std::vector<T*> GetComponents(engine::GameObject* object) {
        return object ? object->getComponents<T>() : std::vector<T*>{};
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(engine::GameObject* object, bool includeInactive = false) {
        return object ? object->getComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
    }

    template <typename T>
    std::vector<T*> GetComponentsInParent(engine::GameObject* object, bool includeInactive = false) {
        return object ? object->getComponentsInParent<T>(includeInactive) : std::vector<T*>{};
    }

    // If an object carries several components of the type, they share one key and the last one
    // visited stays.
    template <typename T>
    void CacheAllComponentsOfType(engine::SceneManager& scenes) {
        for (T* component : scenes.findObjectsOfType<T>()) {
            store<T>(&component->gameObject(), component);
        }
    }

    // Refreshes the entry even if one exists. When the object has no such component, an existing
    // entry is left alone.
    template <typename T>
    void CacheComponent(engine::GameObject* object) {
        if (object) {
            if (T* component = object->getComponent<T>()) {
                store<T>(object, component);
            }
        }
    }

    template <typename T>
    void CacheMultipleComponents(engine::GameObject* object) {
        CacheComponent<T>(object);
    }

    void ClearCache(engine::GameObject* object) override;
    void ClearAllCache() override { componentCache.clear(); }
    std::size_t CacheSize() const { return componentCache.size(); }

private:
    using Key = std::pair<const engine::GameObject*, std::type_index>;

    // A null object returns null before the map is touched. Misses are not stored: if a search
    // finds nothing, the next call searches again, so a component added later is still found.
    template <typename T, typename Lookup>
    T* cachedLookup(engine::GameObject* object, Lookup lookup) {
        const engine::Weak<engine::GameObject> alive(object);
        if (!alive) {
            return nullptr;
        }
        const auto it = componentCache.find(Key{object, typeid(T)});
        if (it != componentCache.end()) {
            // Entries are held as the base class, so the way back to T needs a cast; an expired
            // reference gives null, and the cast passes null through.
            return dynamic_cast<T*>(it->second.get());
        }
        T* found = lookup(*object);
        if (found) {
            store<T>(object, found);
        }
        return found;
    }

    // T must derive from engine::Component for this conversion. Assigning through the index
    // operator replaces an earlier entry: storing a Button twice for one object leaves one entry,
    // not two.
    template <typename T>
    void store(const engine::GameObject* object, T* component) {
        componentCache[Key{object, typeid(T)}] = engine::Weak<engine::Component>(component);
    }

    // The object pointer serves as an identity for comparison and is not dereferenced through the
    // key.
    std::map<Key, engine::Weak<engine::Component>> componentCache;
};

} // namespace game
