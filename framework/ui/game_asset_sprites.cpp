#include "framework/ui/game_asset_sprites.h"

#include "engine/assets/asset.h"

namespace framework {

engine::Task<std::optional<std::string>> GameAssetSprites::LoadSprite(const std::string& key) {
    // Asked first, so a missing sprite is an ordinary answer rather than a failed load in the log.
    if (!store_->contains(key)) {
        co_return std::nullopt;
    }
    AssetHandle handle = assets_->LoadAssetAsync(key, true, "");
    co_await handle;
    if (handle.status() != engine::AsyncOperationStatus::Succeeded) {
        co_return std::nullopt;
    }
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(handle.result());
    if (!sprite) {
        co_return std::nullopt;
    }
    co_return sprite->key();
}

} // namespace framework
