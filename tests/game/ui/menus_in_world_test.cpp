/*
 * Plays the whole game up to the world, pauses it from the heads-up display and follows two ways
 * on from the pause popup: through the settings back to play, or home and into the world again.
 * Widgets are tapped by name, and the engine is stepped between taps until the next screen shows.
 * Both tests start with pause(), which needs the gameplay view on screen.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "framework/soundpool/audio_pool.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/state/gameplay_states.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/world/world_signals.h"

#include <cmath>
#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game played into the world, paused from the heads-up display.
class MenusInWorld : public testing::InWorld {
protected:
    bool tapNamed(std::string_view name) {
        engine::Scheduler::Scope inside(engine.scheduler());
        return automation.click(name);
    }
    // A failed ASSERT in here ends this helper and not the calling test, which goes on to its own
    // checks.
    void pause() {
        ASSERT_TRUE(shown<GameplayInputView>());
        ASSERT_TRUE(tapNamed("BtnPause"));
        ASSERT_TRUE(stepUntil([&] { return shown<UIPopupPause>(); }, 120));
    }
    engine::UiAutomation automation{engine, engine.extension<engine::UiSystem>()};
};

TEST_F(MenusInWorld, SettingsFromPauseHoldGameTimeAndTheMusicSliderSetsTheMixerInDecibels) {
    pause();
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    ASSERT_TRUE(tapNamed("BtnSetting"));
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupSetting>(); }, 120));
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f) << "opened from pause, the settings keep the game stopped";
    auto* music = automation.find("sldMusic")->getComponent<engine::Slider>();
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        music->setValue(0.5f);
    }
    float decibels = 0.0f;
    ASSERT_TRUE(framework::AudioPool::Instant(engine).bgmMixer->getFloat("Volume", decibels));
    // For half volume this is about -6.02 dB: the mixer gets the logarithm of the slider's value,
    // not the value itself.
    EXPECT_NEAR(decibels, 20.0f * std::log10(0.5f), 0.01f);
    ASSERT_TRUE(tapNamed("btnClose"));
    // One step is enough for the time scale to return to 1; the second that follows lets the
    // popups finish leaving.
    engine.step();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    engine.runSeconds(1.0);
    EXPECT_FALSE(shown<UIPopupSetting>());
    EXPECT_FALSE(shown<UIPopupPause>());
    EXPECT_TRUE(shown<GameplayInputView>());
}

TEST_F(MenusInWorld, HomeFromPauseLeavesTheWorldForTheHomeScreenFromWhichPlayReturns) {
    testing::Heard<CancelMinigameSignal> cancels(bus);
    pause();
    ASSERT_TRUE(tapNamed("BtnHome"));
    // Checked with no step in between: the tap itself fires the signal, restarts time and changes
    // the state.
    EXPECT_EQ(cancels.count(), 1u);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(current<ChooseModeState>());
    // Waits for an active play button as well as a shown view, because the tap on playBtn below
    // needs it.
    ASSERT_TRUE(stepUntil([&] {
        auto* home = engine.scenes().findObjectOfType<HomeScreenView>();
        return shown<HomeScreenView>() && home->playBtn && home->playBtn->gameObject().activeInHierarchy();
    }));
    EXPECT_EQ(engine.scenes().getSceneByName("Env"), nullptr) << "the world is unloaded";
    ASSERT_TRUE(tapNamed("playBtn"));
    ASSERT_TRUE(stepUntil([&] { return engine.scenes().getSceneByName("Env") != nullptr; }));
    EXPECT_TRUE(current<GamePlayState>());
}

} // namespace
} // namespace game
