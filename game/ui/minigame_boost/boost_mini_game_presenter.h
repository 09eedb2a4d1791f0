#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/ui/widgets/ui_popup_base_view.h"
#include "game/world/world_signals.h"

#include <memory>
#include <vector>

namespace game {

struct BoostMiniGameModel {
    BoostMiniGameModel() = default;
    explicit BoostMiniGameModel(MiniGameType type) : Type(type) {}
    MiniGameType Type = MiniGameType::None;
};

class UIPopupBoostMiniGame : public UIPopupBaseView {
public:
    engine::Weak<engine::Button> BtnClose;
    engine::Weak<engine::Button> BtnBoostSpeed;
    engine::Weak<engine::Button> BtnBoostFreeze;
    // The marks of the offer paid by an advertisement.
    std::vector<engine::Weak<engine::GameObject>> IconAds;

protected:
    void CreatedHook() override;
};

// The boost offer before play: double speed for 20 s or the clock frozen for 20 s, the first one of the player's
// life free, every later one after a rewarded advertisement. Closing it, with a boost or without, opens the play
// screen.
class BoostMiniGamePresenter : public framework::BasePopupPresenter<UIPopupBoostMiniGame, BoostMiniGameModel> {
public:
    POPUP_INFO("UIPopupBoostMiniGame", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::IScreenManager,
                                             LocalDataHandleService, IAdServices>;

    static constexpr float SpeedValue = 2.0f;
    static constexpr float BoostSeconds = 20.0f;
    static constexpr const char* SpeedPlacement = "reward_get_boost_speed";
    static constexpr const char* FreezePlacement = "reward_get_boost_freeze_time";

    BoostMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::ILogService> logService,
                           std::shared_ptr<framework::IScreenManager> screenManager,
                           std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<IAdServices> adServices);

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<BoostMiniGameModel> model) override;
    void OnBoostSpeed();
    void OnBoostFreeze();
    // Closes the offer and opens the play screen after the closing animation.
    void Close();

protected:
    void OnViewReady() override;

private:
    void SetBoostButtons(bool interactable);
    // The first boost is free; later ones need a watched advertisement. `grant` fires the boost.
    void Offer(const char* eventName, const char* reward, const char* placement, void (BoostMiniGamePresenter::*grant)());
    void GrantSpeed();
    void GrantFreeze();

    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<IAdServices> adServices_;
    MiniGameType type = MiniGameType::None;
    std::vector<engine::Connection> clicks_;
    engine::Tween nextTween_;
};

} // namespace game
