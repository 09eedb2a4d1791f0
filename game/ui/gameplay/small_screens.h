/*
 * Declares two small views, each with the presenter that drives it: a coin counter that follows
 * the saved coins, and a popup with one button. The views only hold references to their parts; the
 * presenters hold the subscriptions and the behaviour.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/di/lifecycle.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/progress_signals.h"
#include "game/ui/widgets/ui_popup_base_view.h"

#include <memory>

namespace game {

// The coin counter alone, shown during the tutorial.
class UIPopupOnlyCoin : public framework::BaseView {
public:
    // Weak, because the scene owns the text; it is tested before each use.
    engine::Weak<engine::Text> txtCoin;

protected:
    void CreatedHook() override;
};

// Subscribes when its view is ready and unsubscribes in the destructor, not on closing. A coin
// change can therefore arrive while no view is there, which Refresh allows for.
class UIPopupOnlyCoinPresenter : public framework::BaseScreenPresenter<UIPopupOnlyCoin> {
public:
    SCREEN_INFO("UIPopupOnlyCoin")
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, LocalDataHandleService>;

    UIPopupOnlyCoinPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<framework::ILogService> logService,
                             std::shared_ptr<LocalDataHandleService> localData);
    ~UIPopupOnlyCoinPresenter() override;

    // Nothing to load: OnViewReady and the signals fill the counter.
    engine::Task<void> BindData() override { co_return; }

protected:
    void OnViewReady() override;

private:
    void OnCloseCoinPopup();
    // Changes of currencies other than coins are ignored.
    void OnLocalDataChange(const OnLocalDataChangeSignal& signal);
    void Refresh();

    std::shared_ptr<LocalDataHandleService> localData_;
    // Tells the destructor whether there are subscriptions to remove.
    bool subscribed_ = false;
};

// A one-button popup that starts a teleport; nothing in the game opens it yet.
class UIPopupUnlockTeleport : public UIPopupBaseView {
public:
    engine::Weak<engine::Button> BtnGotIt;

protected:
    void CreatedHook() override;
};

class UnlockTeleportPresenter : public framework::BasePopupPresenter<UIPopupUnlockTeleport> {
public:
    POPUP_INFO("UIPopupUnlockTeleport", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService>;
    using BasePopupPresenter::BasePopupPresenter;

    engine::Task<void> BindData() override { co_return; }

protected:
    void OnViewReady() override;

private:
    // The click subscription made in OnViewReady.
    engine::Connection gotIt_;
};

} // namespace game
