#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/player/player_signals.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/progress_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/gameplay/gameplay_popups.h"
#include "game/world/world_signals.h"

#include <memory>
#include <optional>

namespace game {

struct GameplayScreenModel {};

// The heads-up display the restaurant is played through: it shows and hides the context buttons the world asks
// for and turns their taps into context actions, popups or rewarded ads; it shows the coins, a rat child's order,
// the reward-spot fill, the jetpack's fuel and the claimable-achievement dot, and opens the level-up popup one
// real-time second after a rat child levels up. A screen, so it never changes the time scale. Its subscriptions
// are made once, when its view is ready, and stay while it is closed.
class GameplayScreenPresenter : public framework::BaseScreenPresenter<GameplayInputView, GameplayScreenModel> {
public:
    SCREEN_INFO("GameplayInputView")
    using Dependencies = framework::di::Deps<LocalDataHandleService, framework::IScreenManager, framework::SignalBus,
                                             framework::ILogService, framework::LoadImageHelper,
                                             AchievementHandleService, IAdServices, IGameplayPopups>;

    static constexpr float FillStep = 0.02f;
    static constexpr double CardDelaySeconds = 1.5;
    static constexpr double CardTweenSeconds = 0.5;
    static constexpr double LevelUpDelaySeconds = 1.0;
    static constexpr int FreeCoinReward = 200;
    // The order card's anchored positions, under the top right corner (y grows downwards): out of sight above the
    // screen, and just below its top edge.
    static constexpr float CardX = -260.0f;
    static constexpr float CardHiddenY = -288.0f;
    static constexpr float CardShownY = 24.0f;
    static constexpr const char* OrderLine = "把它给我!!";

    GameplayScreenPresenter(std::shared_ptr<LocalDataHandleService> localData,
                            std::shared_ptr<framework::IScreenManager> screenManager,
                            std::shared_ptr<framework::SignalBus> signalBus,
                            std::shared_ptr<framework::ILogService> logService,
                            std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                            std::shared_ptr<AchievementHandleService> achievements,
                            std::shared_ptr<IAdServices> adServices, std::shared_ptr<IGameplayPopups> popups);
    ~GameplayScreenPresenter() override;

    engine::Task<void> OpenViewAsync() override;
    using BaseScreenPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<GameplayScreenModel> model) override;

    std::int32_t CurrentFoodOrderID() const { return currentFoodOrderID; }
    float TrackingTime() const { return trackingTime; }

protected:
    void OnViewReady() override;

private:
    void SetupData();
    void ResetButton();
    void WireButtons();
    void SubscribeSignals();
    void UnsubscribeSignals();

    // Signals heard.
    void OnTutorialEnableControl();
    void OnTutorialDisableControl();
    void OnLocalDataChange(const OnLocalDataChangeSignal& signal);
    void OnContextActive(const OnContextActiveButtonSignal& signal);
    void OnContextDeactivate(const OnContextDeactivateButtonSignal& signal);
    void OnDecor(const OnDecorContext& signal);
    void OnRatChildLevelUp(const RatChildLevelUpSignal& signal);
    void OnShowAdsLoadingFill(const ShowAdsLoadingFillSignal& signal);
    void OnHideAdsLoadingFill();
    void OnHideControlUI();
    void OnFoodRequire(const FoodRequireSignal& signal);
    void OnEndFoodRequire();
    void OnNoticeAchievement(const NoticeAchievementSignal& signal);
    void OnShowRate();
    void ShowAfterTutorial();
    void OnStartTutorial();
    void OnJetpackFill(const JetpackFillSignal& signal);
    void OnSetupMiniGame();
    void OnEndMiniGame();
    void SetTeleportName(const OnSetUpTeleport& signal);
    void SetUpCameraLook(const SetUpCameraMoveSignal& signal);

    // Buttons.
    void OnGetFood();
    void OnJetpack();
    void OnFreeCoin();
    void OnTeleport();

    void SetShownContext(ButtonType type, bool shown);
    void SetGameButtons(bool shown);
    void SetDisabledInTutorial(bool shown);
    void RefreshCoin();
    engine::Task<void> ShowOrderCard(FoodRequireSignal signal);
    void CollapseOrderCard();
    engine::Task<void> RunFill(float threshold, engine::CancellationToken token);
    engine::Task<void> OpenLevelUpLater();

    std::shared_ptr<framework::SignalBus> bus_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper_;
    std::shared_ptr<AchievementHandleService> achievements_;
    std::shared_ptr<IAdServices> adServices_;
    std::shared_ptr<IGameplayPopups> popups_;

    std::int32_t currentFoodOrderID = 0;
    std::optional<engine::CancellationSource> loadingTimeCTS;
    engine::CancellationToken token;
    float trackingTime = 0.0f;
    float trackingThreshold = 0.0f;

    std::vector<engine::Connection> clicks_;
    engine::Tween cardTween_;
    bool subscribed_ = false;
    bool tutorialControlSubscribed_ = false;
};

} // namespace game
