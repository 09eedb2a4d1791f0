#pragma once

#include "framework/assets/game_assets.h"
#include "framework/ui/load_image_helper.h"

#include <memory>

namespace framework {

// The sprites of the asset store, loaded through the asset library (one shared load per key, auto-unloaded with
// the active scene). A key the store does not have, or whose asset is not a sprite, is no sprite.
class GameAssetSprites : public ISpriteAssets {
public:
    using Dependencies = di::Deps<IGameAssets, engine::AssetStore>;
    using Interfaces = di::TypeList<ISpriteAssets>;

    GameAssetSprites(std::shared_ptr<IGameAssets> assets, std::shared_ptr<engine::AssetStore> store)
        : assets_(std::move(assets)), store_(std::move(store)) {}

    engine::Task<std::optional<std::string>> LoadSprite(const std::string& key) override;

private:
    std::shared_ptr<IGameAssets> assets_;
    std::shared_ptr<engine::AssetStore> store_;
};

} // namespace framework
