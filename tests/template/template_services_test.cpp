#include "framework/app/log_service.h"
#include "framework/fake_preference_store.h"
#include "template/services/store_rating/store_rating_service.h"
#include "template/services/vibration/vibration_service.h"
#include "template/utils/motion_projectiles_util.h"
#include "template/utils/performance_util.h"

#include <gtest/gtest.h>
#include <vector>

namespace apptemplate {
namespace {

struct RecordingHaptics : IHapticsLibrary {
    bool IsSupported() const override { return true; }
    void PlayPreset(VibrationPresetType preset) override { presets.push_back(preset); }
    void PlayEmphasis(float, float) override { ++emphases; }
    void PlayConstant(float, float, float) override { ++constants; }
    std::vector<VibrationPresetType> presets;
    int emphases = 0;
    int constants = 0;
};

TEST(PelmoraVibrationService, PlaysOnlyWhileTheSwitchIsOnAndRejectsUnknownPresetsThen) {
    auto settings = std::make_shared<PelmoraUserSettingData>();
    auto controller =
        std::make_shared<PelmoraSettingDataController>(settings, std::make_shared<framework::SoundSetting>());
    auto haptics = std::make_shared<RecordingHaptics>();
    PelmoraVibrationService service(controller, haptics);

    service.PlayPresetType(VibrationPresetType::SoftImpact);
    // None counts as a known preset and goes on to the library like the others.
    service.PlayPresetType(VibrationPresetType::None);
    service.PlayEmphasis(0.5f, 0.5f);
    service.PlayConstant(0.5f, 0.5f, 1.0f);
    // The throw comes before the library is reached, so the list below still holds two presets.
    EXPECT_THROW(service.PlayPresetType(static_cast<VibrationPresetType>(9)), std::out_of_range);
    EXPECT_EQ(haptics->presets, (std::vector{VibrationPresetType::SoftImpact, VibrationPresetType::None}));

    // The controller was built on this same object, so the service sees the switch go off without
    // being told.
    settings->IsVibrationEnable = false;
    service.PlayPresetType(VibrationPresetType::Success);
    service.PlayPresetType(static_cast<VibrationPresetType>(42)); // not looked at while off
    service.PlayEmphasis(0.5f, 0.5f);
    service.PlayConstant(0.5f, 0.5f, 1.0f);
    // The counts stay as they were when the switch went off: two presets, one emphasis and one
    // constant.
    EXPECT_EQ(haptics->presets.size(), 2u);
    EXPECT_EQ(haptics->emphases, 1);
    EXPECT_EQ(haptics->constants, 1);
}

TEST(PerformanceUtil, DeviceClassesByCoresAndMemory) {
    struct Case {
        int cores;
        int memory;
        Quality expected;
    };
    // The pairs sit on both sides of the limits: with 2 cores, 2048 MB is Low and 2049 is Medium;
    // with 4 cores, 4095 MB is Medium and 4096 is High. Three cores stay Medium even with 8192 MB.
    for (const Case c : {Case{2, 2048, Quality::Low}, Case{2, 2049, Quality::Medium}, Case{3, 8192, Quality::Medium},
                         Case{4, 4096, Quality::High}, Case{4, 4095, Quality::Medium}, Case{1, 512, Quality::Low}}) {
        engine::Device device;
        device.setProcessorCount(c.cores);
        device.setSystemMemoryMB(c.memory);
        EXPECT_EQ(PerformanceUtil::CheckDevicePerformance(device), c.expected) << c.cores << " " << c.memory;
    }
    // 512 and 2048 are the first values of their classes; one less falls into the class below.
    for (const auto& [vram, expected] : {std::pair{511, Quality::Low}, std::pair{512, Quality::Medium},
                                         std::pair{2047, Quality::Medium}, std::pair{2048, Quality::High}}) {
        engine::Device device;
        device.setGraphicsMemoryMB(vram);
        EXPECT_EQ(PerformanceUtil::CheckDevicePerformanceByVram(device), expected) << vram;
    }
}

TEST(MotionProjectilesUtil, VelocityPeaksAtTheTopAndLandsOnTheTarget) {
    const glm::vec2 source{0.0f, 0.0f};
    const glm::vec2 top{0.0f, 5.0f};
    const glm::vec2 gravity{0.0f, -9.81f};
    for (const glm::vec2 target : {glm::vec2{10.0f, 0.0f}, glm::vec2{-4.0f, 2.0f}}) {
        const glm::vec2 v = MotionProjectilesUtil::CalculateProjectileVelocityVector2D(top, source, target, gravity);
        const float g = 9.81f;
        // A launch at vertical speed v climbs v * v / 2g, so a climb of 5 needs about 9.90.
        EXPECT_NEAR(v.y * v.y / (2.0f * g), 5.0f, 1e-4f);
        // Time to fall from the apex to the target's height, plus the climb.
        const float t = v.y / g + std::sqrt(2.0f * (5.0f - target.y) / g);
        // For the first target the climb and the fall take about 1.01 s each, so v.x must be near
        // 4.95 to cover 10. The second target lies 2 up, which shortens the fall to about 0.78 s.
        EXPECT_NEAR(source.x + v.x * t, target.x, 1e-4f);
    }
}

TEST(PelmoraStoreRatingHandler, LaunchingRemembersTheRating) {
    auto store = std::make_shared<framework::testing::FakePreferenceStore>();
    auto service = std::make_shared<DummyStoreRatingService>(std::make_shared<framework::LogService>());
    PelmoraStoreRatingHandler handler(service, store);
    EXPECT_FALSE(handler.IsRated());
    handler.LaunchStoreRating();
    EXPECT_TRUE(handler.IsRated());
    // The rating is stored as text, so the exact spelling matters to whatever reads the key.
    EXPECT_EQ(store->getString("LD_StoreRating"), "TRUE");
}

} // namespace
} // namespace apptemplate
