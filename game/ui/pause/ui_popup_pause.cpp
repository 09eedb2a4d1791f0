/*
 * Runs the pause popup: the view finds its parts by name, and the presenter ties the buttons to
 * handlers that resume, go home, open the settings or close for the shop. The handlers share one
 * panel tween, which they stop before closing or destroying the view, and one cached engine
 * pointer, through which game time is set running again. Those that await or destroy the view hold
 * a shared pointer to the presenter until they finish.
 */
#include "game/ui/pause/ui_popup_pause.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/shell/state/gameplay_states.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/ui/ui_find.h"
#include "game/world/world_signals.h"

namespace game {

void UIPopupPause::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(BtnHome, root, "BtnHome");
    UIFind::Fill(BtnSetting, root, "BtnSetting");
    UIFind::Fill(BtnShop, root, "BtnShop");
    UIFind::Fill(BtnClose, root, "BtnClose");
    UIFind::Fill(Rect, root, "Rect");
}

UIPopupPausePresenter::UIPopupPausePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                             std::shared_ptr<framework::ILogService> logService,
                                             std::shared_ptr<framework::LocalizationService>,
                                             std::shared_ptr<framework::IScreenManager> screenManager,
                                             std::shared_ptr<framework::IGameAssets>,
                                             std::shared_ptr<GameStateMachine> stateMachine,
                                             std::shared_ptr<framework::IDependencyContainer> container)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), screenManager_(std::move(screenManager)),
      stateMachine_(std::move(stateMachine)), container_(std::move(container)) {}

void UIPopupPausePresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    UIPopupPause* view = View();
    // Cached because OnHome sets the time scale after DestroyView, when the view can no longer be
    // asked for its engine.
    engine_ = &view->gameObject().engine();
    auto wire = [this](engine::Weak<engine::Button>& button, void (UIPopupPausePresenter::*action)()) {
        if (auto* b = button.get()) {
            // The handler captures a bare this, so its connection is stored for OnViewDestroyed to
            // drop. A button that was not found is passed over.
            clicks_.push_back(b->onClick.subscribe([this, action] { (this->*action)(); }));
        }
    };
    wire(view->BtnHome, &UIPopupPausePresenter::OnHome);
    wire(view->BtnSetting, &UIPopupPausePresenter::OnSetting);
    wire(view->BtnShop, &UIPopupPausePresenter::OnShop);
    wire(view->BtnClose, &UIPopupPausePresenter::OnResume);
}

void UIPopupPausePresenter::OnViewDestroyed() {
    BasePopupPresenter::OnViewDestroyed();
    clicks_.clear();
    panelTween_.kill();
}

engine::Task<void> UIPopupPausePresenter::OpenViewAsync() {
    auto self = shared_from_this();
    panelTween_.kill();
    if (UIPopupPause* view = View(); view && view->Rect) {
        // Set to zero and started before the base opening is awaited, so the panel grows during
        // the opening rather than after it.
        view->Rect->transform().setLocalScale(engine::Vector3(0.0f));
        panelTween_ = engine::tweenLocalScale(view->Rect->transform(), 1.0f, PanelSeconds)
                          .setEase(engine::Ease::OutBack)
                          .setUnscaledTime();
    }
    co_await BasePopupPresenter::OpenViewAsync();
}

void UIPopupPausePresenter::SetTimeScale(float scale) {
    if (engine_) {
        engine_->setTimeScale(scale);
    }
}

// The state changes at once, but time is set to 1 only when the 0.5 second shrink completes, or
// straight away if there is no panel to shrink.
void UIPopupPausePresenter::OnResume() {
    stateMachine_->TransitionTo<GamePlayState>();
    panelTween_.kill();
    UIPopupPause* view = View();
    if (!view || !view->Rect) {
        SetTimeScale(1.0f);
        CloseView();
        return;
    }
    // Held weakly: a shared pointer inside a tween that the presenter itself owns could keep the
    // presenter alive.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    panelTween_ = engine::tweenLocalScale(view->Rect->transform(), 0.0f, PanelSeconds)
                      .setEase(engine::Ease::InBack)
                      .setUnscaledTime()
                      .onComplete([this, weak] {
                          if (weak.lock()) {
                              SetTimeScale(1.0f);
                              CloseView();
                          }
                      });
}

void UIPopupPausePresenter::OnHome() {
    // DestroyView may drop the last outside reference, and the lines after it still use members.
    auto self = shared_from_this();
    panelTween_.kill();
    // Asked before the move home: the world scope, where a mini-game runs, goes with the world.
    for (const auto& leave : container_->ResolveAll<IMiniGameLeave>()) {
        leave->LeaveMiniGame();
    }
    DestroyView();
    stateMachine_->TransitionTo<ChooseModeState>();
    SetTimeScale(1.0f);
    GetSignalBus().Fire<CancelMinigameSignal>();
}

void UIPopupPausePresenter::OnSetting() {
    OpenSettings().forget();
}

engine::Task<void> UIPopupPausePresenter::OpenSettings() {
    auto self = shared_from_this();
    panelTween_.kill();
    // Awaited so that the pause popup has closed before the settings are opened. The time scale is
    // not touched on this path.
    co_await CloseViewAsync();
    auto model = std::make_shared<PopupSettingModel>();
    model->InGame = true;
    auto open = screenManager_->OpenScreen<UIPopupSettingPresenter>(model, false, true);
    co_await open;
}

void UIPopupPausePresenter::OnShop() {
    CloseForShop().forget();
}

engine::Task<void> UIPopupPausePresenter::CloseForShop() {
    auto self = shared_from_this();
    panelTween_.kill();
    SetTimeScale(1.0f);
    co_await CloseViewAsync();
}

} // namespace game
