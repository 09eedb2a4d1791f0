/*
 * Checks that loading a local sprite falls back to a placeholder sprite when the wanted one is
 * absent or its load throws. A fake asset source decides each outcome from two sets of keys, with
 * the failing keys looked at first. Its tasks finish at once, so no engine loop is run.
 */
#include "engine/core/engine.h"
#include "framework/ui/load_image_helper.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace framework {
namespace {

class FakeSprites : public ISpriteAssets {
public:
    std::set<std::string> present;
    std::set<std::string> failing;
    engine::Task<std::optional<std::string>> LoadSprite(const std::string& key) override {
        if (failing.count(key) != 0) {
            throw std::runtime_error("load failed: " + key);
        }
        co_return present.count(key) != 0 ? std::optional<std::string>(key) : std::nullopt;
    }
};

TEST(LoadImageHelper, FallsBackToTheNoneTextureForMissingOrFailingSprites) {
    auto sprites = std::make_shared<FakeSprites>();
    sprites->present = {"Chef", "None_Texture"};
    sprites->failing = {"Broken"};
    LoadImageHelper helper(sprites);
    const std::pair<const char*, const char*> cases[] = {
        {"Chef", "Chef"}, {"Missing", "None_Texture"}, {"Broken", "None_Texture"}};
    for (const auto& [key, expected] : cases) {
        auto task = helper.LoadLocalSprite(key);
        ASSERT_TRUE(task.isCompleted());
        EXPECT_EQ(task.get(), expected) << key;
    }
    // With the placeholder absent or failing too there is nothing left to fall back on, and the
    // error comes out of get(), not of the call.
    sprites->present.erase("None_Texture");
    auto task = helper.LoadLocalSprite("Missing");
    EXPECT_THROW(task.get(), std::runtime_error);
    sprites->failing.insert("None_Texture");
    auto failing = helper.LoadLocalSprite("Missing");
    EXPECT_THROW(failing.get(), std::runtime_error);
}

} // namespace
} // namespace framework
