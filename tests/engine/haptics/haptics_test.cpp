/*
 * Calls two implementations through the Haptics interface: the recorder, which keeps its calls for
 * later checks, and the null one for machines without a motor.
 */
#include "engine/haptics/haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HapticsService, RecorderKeepsCallsInOrderWithValuesInRange) {
    RecordingHaptics haptics;
    Haptics& service = haptics;
    service.playPreset(HapticPreset::SoftImpact);
    // Out-of-range arguments are clamped and still recorded: 1.5 becomes 1, -0.2 becomes 0, and
    // the duration of -1 below becomes 0.
    service.playEmphasis(1.5f, -0.2f);
    service.playConstant(0.4f, 0.6f, -1.0);
    service.stop();
    service.playPreset(HapticPreset::Warning);
    ASSERT_EQ(haptics.calls().size(), 5u);
    EXPECT_EQ(haptics.calls()[1].amplitude, 1.0f);
    EXPECT_EQ(haptics.calls()[1].frequency, 0.0f);
    EXPECT_EQ(haptics.calls()[2].seconds, 0.0);
    EXPECT_EQ(haptics.calls()[3].kind, RecordingHaptics::Kind::Stop);
    EXPECT_EQ(haptics.presets(), (std::vector<HapticPreset>{HapticPreset::SoftImpact, HapticPreset::Warning}));
    EXPECT_TRUE(service.isSupported());
}

TEST(HapticsService, DesktopHasNoMotor) {
    NullHaptics desktop;
    Haptics& service = desktop;
    service.playPreset(HapticPreset::HeavyImpact);
    service.playConstant(1.0f, 1.0f, 1.0);
    EXPECT_FALSE(service.isSupported());
}

} // namespace
} // namespace engine
