/*
 * Loads item icons through a real asset store and checks that the key is built from the item's
 * number.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "template/utils/game_asset_util.h"

#include <gtest/gtest.h>

namespace apptemplate {
namespace {

TEST(GameAssetUtil, LoadsTheIconSpriteOfAnItemByItsKey) {
    engine::LogCapture log;
    engine::Engine engine;
    auto store = std::make_shared<engine::AssetStore>(engine);
    store->addSprite("7Icon", {64, 64});
    // Differs in size from "7Icon", so a mix-up of similar keys would show.
    store->addSprite("70Icon", {32, 32});
    framework::GameAssets assets{store};

    auto icon = GameAssetUtil::GetItemIconSprite(assets, 7);
    auto missing = GameAssetUtil::GetItemIconSprite(assets, 8);
    // Loads finish over frames; the limit of 20 keeps a stuck one from hanging the test.
    for (int i = 0; i < 20 && !(icon.isDone() && missing.isDone()); ++i) {
        engine.step();
    }
    ASSERT_NE(icon.result(), nullptr);
    EXPECT_EQ(icon.result()->size().x, 64);
    EXPECT_EQ(missing.result(), nullptr);
}

} // namespace
} // namespace apptemplate
