/*
 * Checks the frame time overlay: it hides itself on its first frame, smooths the frame time once
 * shown, and formats its text and font size.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/app/fps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework {
namespace {

TEST(Fps, HidesOnStartAndOnceShownSmoothsTheFrameTimeTowardTheFrameDelta) {
    engine::Engine engine;
    auto& object = engine.createObject("Fps");
    auto& fps = object.addComponent<Fps>();
    engine.step();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(fps.deltaTime, 0.0f);

    object.setActive(true);
    engine.step();
    // Each frame closes a tenth of the gap: from 0 toward 1/60 the first result is about 0.00167.
    // The remaining gap shrinks by 0.9 per frame, so it is negligible after 200 more.
    EXPECT_FLOAT_EQ(fps.deltaTime, (1.0f / 60.0f) * 0.1f);
    engine.runFrames(200);
    EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-6f);
}

TEST(Fps, TextAndFontSize) {
    struct Case {
        float deltaTime;
        std::string text;
    };
    const std::vector<Case> cases = {{0.0125f, "12.5 ms (80 fps)"}, {1.0f / 60.0f, "16.7 ms (60 fps)"}};
    for (const auto& c : cases) {
        Fps fps;
        fps.deltaTime = c.deltaTime;
        EXPECT_EQ(fps.Text(), c.text);
    }
    // Two percent of the argument, truncated: 38.4 becomes 38, and 0.98 becomes 0.
    EXPECT_EQ(Fps::FontSize(1920), 38);
    EXPECT_EQ(Fps::FontSize(49), 0);
}

} // namespace
} // namespace framework
