#include "engine/core/quality.h"
#include "offscreen_fixture.h"

namespace desktoptest {
namespace {

class QualityWindow : public OffscreenTest {
protected:
    engine::Vector2 windowSize() { return app->window().windowSize(); }
};

// The resolution step of the quality level sizes the window: low a half, normal three quarters, high the whole of
// the size asked; the shadows' half of the level leaves it alone.
TEST_F(QualityWindow, TheResolutionStepOfTheQualityLevelResizesTheWindow) {
    auto& quality = engine::QualitySettings::of(engine);
    EXPECT_EQ(windowSize(), (engine::Vector2{kWidth, kHeight})) << "nothing changes before the game sets a level";
    quality.setLevel(0);
    EXPECT_EQ(windowSize(), (engine::Vector2{kWidth / 2, kHeight / 2}));
    quality.setLevel(3);
    EXPECT_EQ(windowSize(), (engine::Vector2{kWidth * 3 / 4, kHeight * 3 / 4}));
    quality.setLevel(2);
    EXPECT_EQ(windowSize(), (engine::Vector2{kWidth * 3 / 4, kHeight * 3 / 4}));
    quality.setLevel(5);
    EXPECT_EQ(windowSize(), (engine::Vector2{kWidth, kHeight}));
}

} // namespace
} // namespace desktoptest
