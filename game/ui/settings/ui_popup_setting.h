#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/state/game_state_machine.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Fired after every change of language; texts that are not localized components refresh on it.
struct OnChangeLanguageSignal {};

enum class EResolution : int { Low = 0, Normal = 1, High = 2 };
BOOST_DESCRIBE_ENUM(EResolution, Low, Normal, High)

struct PopupSettingModel {
    bool InGame = false; // opened from the pause popup
};

// The engine's quality level (engine::QualitySettings) for a resolution and the shadows: two levels per
// resolution, the even one with shadows, as the engine's level names say.
int QualityLevelOf(std::int32_t resolution, bool shadow);
// Applies the saved resolution, shadows and frame-rate limit to the engine; the popup calls it on every change.
void ApplyDisplaySettings(engine::Engine& engine, const LocalDataHandleService& localData);

// One on/off switch of the popup: its button, the on and off texts, the knob that slides and the "on" image.
struct SettingSwitch {
    engine::Weak<engine::Button> button;
    engine::Weak<engine::Text> onText;
    engine::Weak<engine::Text> offText;
    engine::Weak<engine::Image> knob;
    engine::Weak<engine::Image> onImage;
};

class UIPopupSetting : public framework::BaseView {
public:
    engine::Weak<engine::RectTransform> Rect;
    engine::Weak<engine::Button> btnClose;
    engine::Weak<engine::Slider> sldSound;
    engine::Weak<engine::Slider> sldMusic;
    engine::Weak<engine::Slider> sldSensitive;
    engine::Weak<engine::Button> btnPrevLanguage;
    engine::Weak<engine::Button> btnNextLanguage;
    engine::Weak<engine::Text> txtLanguage;
    SettingSwitch vibration; // btnVibration, txtVibrationOn, txtVibrationOff, vibrationToggle, imgVibrationOn
    SettingSwitch invertY;   // btnInvertY, ...
    SettingSwitch shadow;    // btnShadow, ...
    float maxSensitive = 1.0f;
    engine::Weak<engine::Button> btnPrevResolution;
    engine::Weak<engine::Button> btnNextResolution;
    engine::Weak<engine::Text> txtResolution;
    engine::Weak<engine::Button> btnPrevFPSLimit;
    engine::Weak<engine::Button> btnNextFPSLimit;
    engine::Weak<engine::Text> txtFPSLimit;
    std::string onToggleSprite = "toggle_on";
    std::string offToggleSprite = "toggle_off";

protected:
    void CreatedHook() override;
};

// The player's settings: volumes and look sensitivity (sliders), vibration, inverted look and shadows (switches),
// the language, the resolution and the frame-rate limit (previous and next). Every change is applied at once and
// written into the live saved settings.
class UIPopupSettingPresenter : public framework::BasePopupPresenter<UIPopupSetting, PopupSettingModel> {
public:
    POPUP_INFO("UIPopupSetting", true, true, false)
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::ILogService, framework::LocalizationService,
                            LocalDataHandleService, framework::IScreenManager, GameStateMachine>;

    static constexpr float PosOnX = 44.0f;
    static constexpr float PosOffX = -44.0f;
    static constexpr double PanelSeconds = 0.5;
    static constexpr double SwitchSeconds = 0.2;
    static constexpr double ShadowDelaySeconds = 0.2;

    UIPopupSettingPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                            std::shared_ptr<framework::ILogService> logService,
                            std::shared_ptr<framework::LocalizationService> localization,
                            std::shared_ptr<LocalDataHandleService> localData,
                            std::shared_ptr<framework::IScreenManager> screenManager,
                            std::shared_ptr<GameStateMachine> stateMachine);
    ~UIPopupSettingPresenter() override;

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<PopupSettingModel> model) override;
    void DestroyView() override;

    void OnChangeLanguage(int step);
    void OnChangeResolution(int step);
    void OnChangeFpsLimit(int step);
    void OnToggleVibration();
    void OnToggleInvertY();
    void OnToggleShadow();
    void OnClose();

    bool IsInGame() const { return isIngame; }
    std::int32_t ResolutionIndex() const { return resolution; }
    std::int32_t FpsLimitIndex() const { return fpsLimit; }

protected:
    void OnViewReady() override;

private:
    void OnLanguageChanged();
    void Fill();
    void ShowSwitch(SettingSwitch& item, bool on);
    void AnimateSwitch(SettingSwitch& item, bool on);
    void ShowResolution();
    void ShowFpsLimit();
    void ScalePanel(float to, engine::Ease ease, std::function<void()> done);
    engine::Task<void> ToggleShadowLater();
    engine::Engine* Engine() const;

    std::shared_ptr<framework::LocalizationService> localization_;
    std::shared_ptr<LocalDataHandleService> localData_;
    bool isIngame = false;
    std::int32_t resolution = 0;
    std::int32_t fpsLimit = 0;
    bool shadow = false;
    std::vector<engine::Connection> listeners_;
    std::vector<engine::Tween> switchTweens_;
    engine::Tween panelTween_;
    bool subscribed_ = false;
    bool filling_ = false; // the sliders are being set from the saved values
};

} // namespace game
