#include "game/items/item_pool.h"

#include "engine/assets/asset.h"
#include "engine/log/log.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool_manager.h"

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

} // namespace game
