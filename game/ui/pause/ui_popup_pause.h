#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/game_assets.h"
#include "framework/di/dependency_container.h"
#include "framework/localization/localization_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/shell/state/game_state_machine.h"

#include <memory>
#include <vector>

namespace game {

// Asked by the pause popup's home button before the world goes, so that a mini-game being played ends at once
// (its clocks, speeds and sounds) rather than with the world scope. The mini-game side registers one in the main
// scene's scope (a relay to its world-scope service is enough); with none registered the button only fires
// CancelMinigameSignal.
class IMiniGameLeave {
public:
    virtual ~IMiniGameLeave() = default;
    virtual void LeaveMiniGame() = 0;
};

class UIPopupPause : public framework::BaseView {
public:
    engine::Weak<engine::Button> BtnHome;
    engine::Weak<engine::Button> BtnSetting;
    engine::Weak<engine::Button> BtnShop;
    engine::Weak<engine::Button> BtnClose;
    engine::Weak<engine::RectTransform> Rect;

protected:
    void CreatedHook() override;
};

// Stops the game while it is shown (opened with the time scale held at 0) and leads back to the game, home, or
// to the settings. Its panel scales on unscaled time, since game time stands still.
class UIPopupPausePresenter : public framework::BasePopupPresenter<UIPopupPause> {
public:
    POPUP_INFO("UIPopupPause", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService,
                                             framework::LocalizationService, framework::IScreenManager,
                                             framework::IGameAssets, GameStateMachine, framework::IDependencyContainer>;

    static constexpr double PanelSeconds = 0.5;

    UIPopupPausePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                          std::shared_ptr<framework::ILogService> logService,
                          std::shared_ptr<framework::LocalizationService> localization,
                          std::shared_ptr<framework::IScreenManager> screenManager,
                          std::shared_ptr<framework::IGameAssets> gameAssets,
                          std::shared_ptr<GameStateMachine> stateMachine,
                          std::shared_ptr<framework::IDependencyContainer> container);

    engine::Task<void> OpenViewAsync() override;
    engine::Task<void> BindData() override { co_return; }

    void OnResume();
    void OnHome();
    void OnSetting();
    void OnShop();

protected:
    void OnViewReady() override;
    void OnViewDestroyed() override;

private:
    engine::Task<void> OpenSettings();
    engine::Task<void> CloseForShop();
    void SetTimeScale(float scale);

    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<GameStateMachine> stateMachine_;
    std::shared_ptr<framework::IDependencyContainer> container_;
    std::vector<engine::Connection> clicks_;
    engine::Tween panelTween_;
    engine::Engine* engine_ = nullptr;
};

} // namespace game
