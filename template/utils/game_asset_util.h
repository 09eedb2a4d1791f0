#pragma once

#include "engine/assets/asset.h"
#include "framework/assets/game_assets.h"
#include "template/utils/asset_keys.h"

namespace apptemplate::GameAssetUtil {

// Loads an item's icon sprite, released again once nothing holds it.
inline engine::TypedAssetHandle<engine::Sprite> GetItemIconSprite(framework::IGameAssets& gameAssets,
                                                                  std::int32_t itemId) {
    return gameAssets.LoadAssetAsync<engine::Sprite>(GetItemIconName(itemId), true);
}

} // namespace apptemplate::GameAssetUtil
