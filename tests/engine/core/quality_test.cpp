/*
 * Walks the quality levels and checks that each number splits into a detail step and a shadow
 * switch, that out-of-range numbers are clamped, and that listeners hear real changes.
 */
#include "engine/core/engine.h"
#include "engine/core/quality.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(Quality, LevelsCombineDetailAndShadowsAndAreClamped) {
    Engine engine;
    QualitySettings& quality = QualitySettings::of(engine);
    EXPECT_EQ(quality.level(), QualitySettings::kDefaultLevel);
    std::vector<int> heard;
    const Connection listening = quality.changed.subscribe([&](int level) { heard.push_back(level); });
    for (int detail = 0; detail < 3; ++detail) {
        for (bool shadows : {true, false}) {
            // Detail 1 without shadows is 2 * 1 + 1 = 3; even levels have shadows and odd ones do
            // not.
            quality.setLevel(2 * detail + (shadows ? 0 : 1));
            EXPECT_EQ(quality.detail(), detail);
            EXPECT_EQ(quality.shadows(), shadows) << quality.levelName();
        }
    }
    quality.setLevel(99);
    EXPECT_EQ(quality.level(), 5);
    quality.setLevel(-3);
    EXPECT_EQ(quality.levelName(), "Low");
    quality.setLevel(0);
    // 99 clamps to 5, which the loop had already set, so it is silent; -3 clamps to 0 and is
    // heard, and the 0 after it is not.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4, 5, 0})) << "only real changes are announced";
}

} // namespace
} // namespace engine
