/*
 * Checks the pause popup, the settings popup and the language list on the menus fixture, whose
 * state machine just records which states are entered. The pause tests follow the time scale and
 * the order in which time restarts, states change and popups leave. The settings tests go both
 * ways: saved values appear in the controls, and taps or slider moves reach the saved data, the
 * quality level and the frame rate. openScreen() lets a second pass, so opening animations are
 * over before the checks begin.
 */
#include "engine/core/application.h"
#include "engine/core/quality.h"
#include "engine/ui/slider.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "game/ui/settings/ui_popup_select_language.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/world/world_signals.h"
#include "menus_fixture.h"

namespace game::testing {
namespace {

class PausePopup : public MenusFixture {
protected:
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<UIPopupPausePresenter> open() {
        auto pause = openScreen<UIPopupPausePresenter>(false, true);
        EXPECT_TRUE(opened<UIPopupPause>());
        return pause;
    }
    float panelScale() {
        auto* view = engine.scenes().findObjectOfType<UIPopupPause>(true);
        // Without a view or its panel the result is -1, which fails the check for a scale near 1
        // instead of crashing.
        return view && view->Rect ? view->Rect->transform().localScale().x : -1.0f;
    }
};

TEST_F(PausePopup, ItStopsGameTimeAndItsPanelScalesInAnyway) {
    open();
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    EXPECT_NEAR(panelScale(), 1.0f, 1e-4f) << "the scale-in runs on unscaled time";
}

TEST_F(PausePopup, ResumeChangesNoStateAndRestartsTimeOnlyAfterTheScaleOut) {
    open();
    // Drops earlier entries, so the comparison shows what the tap alone caused.
    entered.clear();
    ASSERT_TRUE(tap("BtnClose"));
    // The state is entered during the tap, but time stays stopped while the panel scales out: the
    // scale is still 0 after 0.3 s and is 1 by 0.7 s.
    EXPECT_EQ(entered, std::vector<std::string>{"GamePlayState"});
    seconds(0.3);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    seconds(0.4);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupPause>());
}

TEST_F(PausePopup, HomeLeavesTheMiniGameGoesHomeAndThenFiresCancelMinigame) {
    open();
    entered.clear();
    Heard<CancelMinigameSignal> cancels(bus);
    ASSERT_TRUE(tap("BtnHome"));
    // All of this is done by the end of the tap: the mini-game is left, the home state is entered,
    // the signal is fired and time runs again.
    EXPECT_EQ(miniGameLeave->left, 1);
    EXPECT_EQ(entered, std::vector<std::string>{"ChooseModeState"});
    EXPECT_EQ(cancels.count(), 1u);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    frames(2);
    // The search includes inactive objects, so null means the view is gone and not merely hidden.
    EXPECT_EQ(engine.scenes().findObjectOfType<UIPopupPause>(true), nullptr) << "the view is destroyed at once";
    open();
    EXPECT_TRUE(opened<UIPopupPause>()) << "the next pause makes a fresh view";
}

TEST_F(PausePopup, ShopOnlyResumesTheGame) {
    open();
    ASSERT_TRUE(tap("BtnShop"));
    // Time restarts with the tap, without the wait for the scale-out that resuming has.
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupPause>());
    EXPECT_FALSE(opened<UIPopupSetting>());
}

TEST_F(PausePopup, SettingsFromPauseHoldTimeStoppedAndTheirCloseRestartsItBeforeTheScaleOut) {
    open();
    ASSERT_TRUE(tap("BtnSetting"));
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupSetting>());
    // The pause popup has made way for the settings, yet the time scale it set to 0 stays.
    EXPECT_FALSE(opened<UIPopupPause>());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_TRUE(opened<UIPopupSetting>()) << "still scaling out";
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupSetting>());
    EXPECT_FALSE(opened<UIPopupPause>()) << "the game goes on without the pause popup";
}

class SettingsPopup : public MenusFixture {
protected:
    // By default the popup opens as from the home screen, where game time keeps running.
    std::shared_ptr<UIPopupSettingPresenter> open(bool inGame = false) {
        auto model = std::make_shared<PopupSettingModel>();
        model->InGame = inGame;
        return openScreen<UIPopupSettingPresenter>(model, !inGame, true);
    }
    engine::Slider& slider(std::string_view name) { return *find(name)->getComponent<engine::Slider>(); }
    engine::Application& application() { return engine::Application::of(engine); }
};

TEST_F(SettingsPopup, TheSlidersShowTheSavedValuesAndWriteEveryChange) {
    // Saved before opening, because the sliders take their positions from the saved data when the
    // popup opens.
    localData->SetMusicVolume(0.3f);
    localData->SetSensitivity(0.7f);
    auto settings = open();
    EXPECT_FALSE(settings->IsInGame());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f) << "from the home screen the game keeps running";
    EXPECT_FLOAT_EQ(slider("sldMusic").value(), 0.3f);
    EXPECT_FLOAT_EQ(slider("sldSensitive").value(), 0.7f);
    // Created after opening, so the count covers the slider change made here.
    Heard<OnChangeVolume> volumes(bus);
    run([&] { slider("sldMusic").setValue(0.5f); });
    EXPECT_FLOAT_EQ(localData->MusicVolume(), 0.5f);
    ASSERT_EQ(volumes.count(), 1u);
    EXPECT_EQ(volumes.seen[0].Type, SoundType::Music);
    run([&] { slider("sldSound").setValue(0.25f); });
    EXPECT_FLOAT_EQ(localData->SoundVolume(), 0.25f);
    run([&] { slider("sldSensitive").setValue(0.4f); });
    EXPECT_FLOAT_EQ(localData->Sensitivity(), 0.4f);
}

TEST_F(SettingsPopup, ALanguageChangeRedrawsTheTextsAndWrapsAtBothEnds) {
    auto settings = open();
    // The language is set directly and the signal fired by hand, so that the open popup redraws
    // its texts from a known language.
    run([&] { localization->ChangeLanguage("English"); });
    run([&] { bus->Fire<OnChangeLanguageSignal>(); });
    EXPECT_EQ(text("txtLanguage"), "English");
    EXPECT_EQ(text("txtResolution"), "Normal");
    Heard<OnChangeLanguageSignal> changes(bus);
    // From English the next language is Chinese, the last one, so a second tap wraps to English
    // and a step back wraps to Chinese.
    ASSERT_TRUE(tap("btnNextLanguage"));
    EXPECT_EQ(localization->CurrentLanguage(), "Chinese");
    EXPECT_EQ(changes.count(), 1u);
    EXPECT_EQ(text("txtLanguage"), "中文");
    EXPECT_EQ(text("txtResolution"), "中");
    ASSERT_TRUE(tap("btnNextLanguage"));
    EXPECT_EQ(localization->CurrentLanguage(), "English") << "past the last comes the first";
    ASSERT_TRUE(tap("btnPrevLanguage"));
    EXPECT_EQ(localization->CurrentLanguage(), "Chinese") << "before the first comes the last";
}

// Steps through the resolution or the frame-rate limit, from 0, and what each step shows and sets.
struct SettingsStepCase {
    // Names the widget to tap, and so also decides which setting is checked.
    const char* button;
    // The saved index expected after the tap.
    std::int32_t index;
    const char* text;
    // The application's target frame rate after the step; the text Max goes with -1.
    int frameRate;
    int quality;
};

class SettingsSteps : public SettingsPopup, public ::testing::WithParamInterface<std::vector<SettingsStepCase>> {};

// The steps run in order on one open popup, each starting from where the last one ended, so their
// order in the case list matters.
TEST_P(SettingsSteps, EachStepWrapsIsStoredAndApplied) {
    // The shadow switch is fixed too, so that the quality levels in the cases do not depend on
    // what was saved.
    localData->SetShadow(true);
    localData->SetResolution(0);
    localData->SetFPS(0);
    auto settings = open();
    run([&] { localization->ChangeLanguage("English"); });
    for (const SettingsStepCase& step : GetParam()) {
        ASSERT_TRUE(tap(step.button)) << step.button;
        // The button's name tells the two settings apart: a name containing FPS is checked against
        // the frame-rate limit, any other against the resolution.
        const bool fps = std::string_view(step.button).find("FPS") != std::string_view::npos;
        EXPECT_EQ(fps ? localData->FPS() : localData->Resolution(), step.index) << step.button;
        EXPECT_EQ(text(fps ? "txtFPSLimit" : "txtResolution"), step.text);
        EXPECT_EQ(application().targetFrameRate, step.frameRate);
        EXPECT_EQ(engine::QualitySettings::of(engine).level(), step.quality);
    }
}

// Stepping back from 0 wraps to 2, and stepping on from 2 wraps to 0. Resolution indexes 0, 1 and
// 2 give quality levels 0, 2 and 4 and leave the frame rate at 30; the frame-rate steps leave the
// quality at 0.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsSteps,
                         ::testing::Values(std::vector<SettingsStepCase>{{"btnPrevResolution", 2, "High", 30, 4},
                                                                         {"btnNextResolution", 0, "Low", 30, 0},
                                                                         {"btnNextResolution", 1, "Normal", 30, 2}},
                                           std::vector<SettingsStepCase>{{"btnNextFPSLimit", 1, "60", 60, 0},
                                                                         {"btnNextFPSLimit", 2, "Max", -1, 0},
                                                                         {"btnNextFPSLimit", 0, "30", 30, 0},
                                                                         {"btnPrevFPSLimit", 2, "Max", -1, 0}}));

TEST_F(SettingsPopup, SwitchesFlipTheSavedValueAndSlideTheirKnob) {
    localData->SetVibrationOn(true);
    open();
    auto* view = engine.scenes().findObjectOfType<UIPopupSetting>();
    EXPECT_FLOAT_EQ(view->vibration.knob->transform().localPosition().x, UIPopupSettingPresenter::PosOnX);
    EXPECT_TRUE(visible("txtVibrationOn"));
    EXPECT_EQ(view->vibration.knob->spriteKey, view->onToggleSprite);
    ASSERT_TRUE(tap("btnVibration"));
    // The value is saved with the tap, while the knob gets 0.3 s to slide before its position is
    // read.
    EXPECT_FALSE(localData->VibrationOn());
    seconds(0.3);
    EXPECT_FLOAT_EQ(view->vibration.knob->transform().localPosition().x, UIPopupSettingPresenter::PosOffX);
    EXPECT_TRUE(visible("txtVibrationOff"));
    EXPECT_FALSE(visible("txtVibrationOn"));
    EXPECT_EQ(view->vibration.knob->spriteKey, view->offToggleSprite);
    ASSERT_TRUE(tap("btnInvertY"));
    EXPECT_TRUE(localData->InvertY());
}

TEST_F(SettingsPopup, TheShadowSwitchTakesEffectAfterAFifthOfASecond) {
    localData->SetShadow(false);
    // With this resolution the expected quality level is 2, as in the Normal step above.
    localData->SetResolution(1);
    open();
    ASSERT_TRUE(tap("btnShadow"));
    // The saved value changes along with the effect and not with the tap, so it is read on both
    // sides of the delay.
    EXPECT_FALSE(localData->Shadow()) << "not yet";
    seconds(0.3);
    EXPECT_TRUE(localData->Shadow());
    EXPECT_EQ(engine::QualitySettings::of(engine).level(), 2);
    EXPECT_TRUE(engine::QualitySettings::of(engine).shadows());
}

TEST_F(SettingsPopup, TheLanguageListMarksTheCurrentLanguageAndSwitchesOnATap) {
    run([&] { localization->ChangeLanguage("English"); });
    auto list = openScreen<UIPopupSelectLanguagePresenter>(true, true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Cells().size(), localization->ListLanguages().size());
    // The cells follow the order of the languages: English is at 0 and Chinese at 1.
    auto* chinese = list->Cells()[1]->View();
    EXPECT_FALSE(chinese->Selected->activeSelf());
    EXPECT_TRUE(list->Cells()[0]->View()->Selected->activeSelf());
    // Tapped through the cell's own button object, which picks out this row without a search by
    // name.
    ASSERT_TRUE(tapOn(chinese->SelectBtn->gameObject()));
    EXPECT_EQ(localization->CurrentLanguage(), "Chinese");
    // Both marks are checked, since choosing a language must also clear the mark on the old one.
    EXPECT_TRUE(chinese->Selected->activeSelf());
    EXPECT_FALSE(list->Cells()[0]->View()->Selected->activeSelf());
    ASSERT_TRUE(tap("okBtn"));
    frames(2);
    // Inactive objects are searched too, so the list has been destroyed and not just hidden.
    EXPECT_EQ(engine.scenes().findObjectOfType<UIPopupSelectLanguage>(true), nullptr);
}

} // namespace
} // namespace game::testing
