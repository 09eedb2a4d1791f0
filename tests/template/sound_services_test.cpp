/*
 * Checks the template's sound services against recorders that stand in for audio and vibration. A
 * test makes the audio recorder as a local variable, calls the sound services and compares whole
 * call lists, so an extra, missing or reordered call fails as well as a wrong argument. The
 * recorder is not passed to the sound services, which reach it as the current audio instance, so
 * it must be alive before the first play call.
 */
#include "framework/audio/audio_service.h"
#include "framework/di/container.h"
#include "template/register_pelmora.h"
#include "template/services/sound/pelmora_sound_services.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace apptemplate {
namespace {

// Stands as the audio service's single instance and notes what it is asked to play.
struct RecordingAudio : framework::AudioService {
    // The base can be built from null services because both play methods are overridden here and
    // neither calls the base.
    RecordingAudio() : AudioService(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    void PlaySound(const std::string& name, bool isLoop, float volumeScale, float fadeSeconds,
                   bool isAverage) override {
        sounds.emplace_back(name, isLoop, volumeScale, fadeSeconds, isAverage);
    }
    void PlayPlayList(const std::string& name, bool random, float volumeScale, float fadeSeconds,
                      bool persist) override {
        lists.emplace_back(name, random, volumeScale, fadeSeconds, persist);
    }
    using Call = std::tuple<std::string, bool, float, float, bool>;
    std::vector<Call> sounds;
    std::vector<Call> lists;
};

// Keeps the presets in call order; the emphasis and constant forms leave no trace.
struct RecordingVibration : IVibrationService {
    void PlayPresetType(VibrationPresetType type) override { presets.push_back(type); }
    void PlayEmphasis(float, float) override {}
    void PlayConstant(float, float, float) override {}
    std::vector<VibrationPresetType> presets;
};

TEST(PelmoraSoundServices, NamedSoundsPlayWithTheDefaultsAfterTheirVibration) {
    RecordingAudio audio;
    auto vibration = std::make_shared<RecordingVibration>();
    PelmoraSoundServices sounds;
    sounds.Inject(vibration);
    sounds.PlaySoundWin();
    sounds.PlaySoundLose();
    sounds.PlaySoundClick();
    sounds.PlaySound("splash", true, 0.5f, 2.0f, true, VibrationPresetType::HeavyImpact);
    using Call = RecordingAudio::Call;
    EXPECT_EQ(audio.sounds, (std::vector<Call>{{"victory", false, 1.0f, 1.0f, false},
                                               {"lose", false, 1.0f, 1.0f, false},
                                               {"click_button", false, 1.0f, 1.0f, false},
                                               {"splash", true, 0.5f, 2.0f, true}}));
    // The three named sounds pass None rather than skipping the vibration call, so four sounds
    // give four presets.
    EXPECT_EQ(vibration->presets, (std::vector{VibrationPresetType::None, VibrationPresetType::None,
                                               VibrationPresetType::None, VibrationPresetType::HeavyImpact}));
}

TEST(PelmoraSoundServices, MusicPlaysInOrderOnceAtFullVolumeAndIsRemembered) {
    RecordingAudio audio;
    // No vibration service is injected here, so the music path has to work without one.
    PelmoraSoundServices sounds;
    sounds.PlayMusic("home");
    EXPECT_EQ(audio.lists, (std::vector<RecordingAudio::Call>{{"home", false, 1.0f, 1.0f, false}}));
    EXPECT_EQ(sounds.CurrentPlayList, "home");
}

TEST(PelmoraSoundServices, TheApplicationScopeHandsItTheVibrationService) {
    auto vibration = std::make_shared<RecordingVibration>();
    auto scope = framework::di::Scope::CreateRoot([&](framework::di::ContainerBuilder& b) {
        b.RegisterInstance<IVibrationService>(vibration);
        RegisterPelmoraSoundServices(b);
    });
    // Must exist before PlaySound runs, since the scope is given no audio object to hand to the
    // resolved service.
    RecordingAudio audio;
    scope->Resolve<PelmoraSoundServices>()->PlaySound("x", false, 1.0f, 1.0f, false, VibrationPresetType::Success);
    EXPECT_EQ(vibration->presets, (std::vector{VibrationPresetType::Success}));
}

} // namespace
} // namespace apptemplate
