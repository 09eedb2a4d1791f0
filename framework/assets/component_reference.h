#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_store.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/assets/asset_reference.h"

#include <exception>
#include <memory>
#include <string>

namespace framework {

// What an instantiation through a ComponentReference completes with: the new object's component, weakly held,
// as the object may be destroyed before anyone reads it.
template <typename T>
class ComponentInstance : public engine::Asset {
public:
    ComponentInstance(std::string key, T* component) : engine::Asset(std::move(key)), component(component) {}
    engine::Weak<T> component;
};

// The handle of one instantiation; its result is the component, or null (no such component on the copy, the copy
// gone, or a failed instantiation, whose error the handle carries).
template <typename T>
class ComponentHandle : public engine::AssetHandle {
public:
    ComponentHandle() = default;
    explicit ComponentHandle(const engine::AssetHandle& untyped) : engine::AssetHandle(untyped) {}

    T* result() const {
        auto instance = std::dynamic_pointer_cast<ComponentInstance<T>>(engine::AssetHandle::result());
        return instance ? instance->component.get() : nullptr;
    }
};

// A reference to an object template by its asset id whose instances are wanted for their component T. The store
// is given with the id: ours is not a global.
template <typename T>
class ComponentReference : public AssetReference {
public:
    ComponentReference(std::shared_ptr<engine::AssetStore> store, std::string assetId)
        : AssetReference(std::move(assetId)), store_(std::move(store)) {}

    // A copy of the template at the world pose under the parent; the handle completes with its component T.
    ComponentHandle<T> InstantiateAsync(engine::Vector3 position, engine::Quaternion rotation,
                                        engine::GameObject* parent = nullptr) const {
        return start(Placement{position, rotation, false}, parent);
    }

    // The same with the parent only: at the origin of the parent (the copy's local pose zero), or at the world
    // origin with instantiateInWorldSpace.
    ComponentHandle<T> InstantiateAsync(engine::GameObject* parent = nullptr,
                                        bool instantiateInWorldSpace = false) const {
        return start(Placement{engine::Vector3{0.0f}, engine::identityRotation(), !instantiateInWorldSpace}, parent);
    }

    // Releases the component's object as an instance of the store, then the handle itself.
    void ReleaseInstance(const ComponentHandle<T>& handle) const {
        if (T* component = handle.result()) {
            store_->releaseInstance(component->gameObject());
        }
        store_->release(handle);
    }

private:
    // Where the copy goes: a world pose, or with localToParent a pose relative to the parent.
    struct Placement {
        engine::Vector3 position;
        engine::Quaternion rotation;
        bool localToParent;
    };

    ComponentHandle<T> start(Placement placement, engine::GameObject* parent) const {
        auto op = std::make_shared<engine::AssetOperation>();
        op->key = runtimeKey;
        op->references = 1;
        engine::fireAndForget(instantiate(store_, op, placement, engine::Weak<engine::GameObject>(parent)));
        return ComponentHandle<T>(engine::AssetHandle(op));
    }

    static engine::Task<void> instantiate(std::shared_ptr<engine::AssetStore> store,
                                          std::shared_ptr<engine::AssetOperation> op, Placement placement,
                                          engine::Weak<engine::GameObject> parent) {
        engine::GameObject* copy = nullptr;
        std::string error;
        try {
            copy = co_await store->instantiateAsync(op->key, placement.position, placement.rotation, parent);
            if (placement.localToParent && parent) {
                copy->transform().setLocalPosition(placement.position);
                copy->transform().setLocalRotation(placement.rotation);
            }
        } catch (const engine::OperationCanceled& e) {
            // The store closed under the load: whoever waits for this reference unwinds the same way.
            op->cancel(e.what());
            co_return;
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (op->released) {
            if (copy) {
                store->releaseInstance(*copy); // nobody can reach this copy any more
            }
            co_return;
        }
        if (!copy) {
            op->complete(engine::AsyncOperationStatus::Failed, nullptr, error);
            co_return;
        }
        op->complete(engine::AsyncOperationStatus::Succeeded,
                     std::make_shared<ComponentInstance<T>>(op->key, copy->getComponent<T>()), {});
    }

    std::shared_ptr<engine::AssetStore> store_;
};

} // namespace framework
