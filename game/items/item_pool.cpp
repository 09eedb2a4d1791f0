/*
 * Covers the life of a spawned item: loading its template, placing copies at spots and sending
 * them back. Spawners load first, keep the returned handles, and pass the loaded roots to
 * SpawnAtSpot. Pooled copies need the pool manager's instance, while PlaceAtSpot goes straight to
 * the engine.
 */
#include "game/items/item_pool.h"

#include "engine/assets/asset.h"
#include "engine/log/log.h"
#include "framework/assets/game_assets.h"
#include "engine/core/engine.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/pool/object_pool_manager.h"
#include "game/items/grabbable_item.h"

#include <memory>

namespace game {

void ReturnToPool(engine::GameObject& object) {
    auto* manager = framework::ObjectPoolManager::Instance;
    if (manager && manager->IsSpawned(object)) {
        manager->Recycle(object);
    } else {
        object.setActive(false);
    }
}

engine::AssetHandle LoadItemTemplate(framework::IGameAssets& assets, const std::string& key,
                                     std::function<void(engine::GameObject& root)> onLoaded) {
    engine::AssetHandle handle = assets.LoadAssetAsync(key);
    handle.onCompleted([key, onLoaded = std::move(onLoaded)](const engine::AssetHandle& done) {
        // A result that is not an object template leaves this null, so it is reported just like a
        // failed load.
        auto loaded = std::dynamic_pointer_cast<engine::ObjectTemplate>(done.result());
        engine::GameObject* root = loaded ? loaded->root() : nullptr;
        if (!root) {
            engine::log::warning("The item template " + key + " could not be loaded: " + done.error());
            return;
        }
        onLoaded(*root);
    });
    return handle;
}

std::vector<engine::AssetHandle> LoadSpotTemplates(framework::IGameAssets& assets, const std::vector<std::string>& keys,
                                                   std::function<void(std::size_t, engine::GameObject&)> onLoaded,
                                                   std::function<void()> onAllDone) {
    std::vector<engine::AssetHandle> handles;
    if (keys.empty()) {
        onAllDone();
        return handles;
    }
    // The count is complete before the first load begins, so a load that ends at once cannot
    // finish the set early: with three keys it goes from 3 to 2, and onAllDone waits for the other
    // two.
    auto pending = std::make_shared<std::size_t>(keys.size());
    auto loaded = std::make_shared<std::function<void(std::size_t, engine::GameObject&)>>(std::move(onLoaded));
    auto allDone = std::make_shared<std::function<void()>>(std::move(onAllDone));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto handle = LoadItemTemplate(assets, keys[i], [loaded, i](engine::GameObject& root) { (*loaded)(i, root); });
        // Registered apart from the template callback, which is skipped on failure; counting there
        // would leave the set unfinished after one bad key.
        handle.onCompleted([pending, allDone](const engine::AssetHandle&) {
            if (--*pending == 0) {
                (*allDone)();
            }
        });
        handles.push_back(handle);
    }
    return handles;
}

GrabbableItem* SpawnAtSpot(engine::GameObject* prefab, engine::GameObject* spot, bool spotRotation, bool parented) {
    // A spot whose template failed to load ends up here and simply stays empty.
    if (!prefab || !spot || !framework::ObjectPoolManager::Instance) {
        return nullptr;
    }
    const auto& at = spot->transform();
    engine::GameObject* copy = framework::ObjectPoolExtensions::SpawnWithAutoInject(
        prefab, at.position(), spotRotation ? at.rotation() : engine::identityRotation());
    if (!copy) {
        return nullptr;
    }
    if (parented) {
        copy->setParent(spot, true);
    }
    // Null here as well if the copy has no such component, although the copy itself stays in the
    // world.
    return copy->getComponent<GrabbableItem>();
}

void PlaceAtSpot(const engine::GameObject* prefab, engine::GameObject* spot) {
    if (prefab && spot) {
        spot->engine().instantiate(*prefab, spot->transform().position(), spot->transform().rotation(), spot);
    }
}

} // namespace game
