/*
 * Offers a speed or a freeze boost before a mini game and then leads on to the play screen. Both
 * boost buttons go through Offer, which grants at once the first time and after a rewarded
 * advertisement later on. A grant only fires a signal; applying the boost is left to its
 * receivers. Every route ends in Close, which closes the popup and schedules the next screen.
 */
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/shell/ads/game_analytics.h"
#include "game/ui/minigame_play/play_mini_game_presenter.h"
#include "game/ui/ui_find.h"

namespace game {

void UIPopupBoostMiniGame::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    UIFind::Fill(BtnClose, gameObject(), "BtnClose");
    UIFind::Fill(BtnBoostSpeed, gameObject(), "BtnBoostSpeed");
    UIFind::Fill(BtnBoostFreeze, gameObject(), "BtnBoostFreeze");
    // Looks the icons up only while the list is empty, so icons already there are not added twice.
    // A name that is not found is passed over.
    if (IconAds.empty()) {
        for (const char* name : {"IconAdsSpeed", "IconAdsFreeze"}) {
            if (engine::GameObject* icon = UIFind::Named(gameObject(), name)) {
                IconAds.emplace_back(icon);
            }
        }
    }
}

BoostMiniGamePresenter::BoostMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                               std::shared_ptr<framework::ILogService> logService,
                                               std::shared_ptr<framework::IScreenManager> screenManager,
                                               std::shared_ptr<LocalDataHandleService> localData,
                                               std::shared_ptr<IAdServices> adServices)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), screenManager_(std::move(screenManager)),
      localData(std::move(localData)), adServices_(std::move(adServices)) {}

void BoostMiniGamePresenter::OnViewReady() {
    UIPopupBoostMiniGame* view = View();
    if (auto* b = view->BtnBoostSpeed.get()) {
        clicks_.push_back(b->onClick.subscribe([this] { OnBoostSpeed(); }));
    }
    if (auto* b = view->BtnBoostFreeze.get()) {
        clicks_.push_back(b->onClick.subscribe([this] { OnBoostFreeze(); }));
    }
    if (auto* b = view->BtnClose.get()) {
        clicks_.push_back(b->onClick.subscribe([this] { Close(); }));
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> BoostMiniGamePresenter::BindData(std::shared_ptr<BoostMiniGameModel> model) {
    // Without a model the type falls back to None, and Close hands that on to the play screen.
    type = model ? model->Type : MiniGameType::None;
    // Set once the free boost has been taken: from then on a boost costs an advertisement.
    const bool paid = localData->userLocalData->IsFirstTimeBoostMiniGame;
    for (auto& icon : View()->IconAds) {
        if (auto* o = icon.get()) {
            o->setActive(paid);
        }
    }
    // Offer switches the buttons off, so each new binding has to switch them on again.
    SetBoostButtons(true);
    co_return;
}

// Leaves the close button alone, so the player can still leave while both boosts are disabled.
void BoostMiniGamePresenter::SetBoostButtons(bool interactable) {
    if (auto* b = View()->BtnBoostSpeed.get()) {
        b->interactable = interactable;
    }
    if (auto* b = View()->BtnBoostFreeze.get()) {
        b->interactable = interactable;
    }
}

// Takes the grant as a member function pointer, so both boosts share one route and differ only in
// their event, reward and placement names.
void BoostMiniGamePresenter::Offer(const char* eventName, const char* reward, const char* placement,
                                   void (BoostMiniGamePresenter::*grant)()) {
    // Comes first so that a second tap cannot start another offer while this one is running.
    SetBoostButtons(false);
    // Read the flag against its name: false means the free boost is still to be had, true that it
    // is spent. Both boosts share it, so a free speed boost makes the next freeze boost cost an
    // advertisement.
    if (!localData->userLocalData->IsFirstTimeBoostMiniGame) {
        localData->userLocalData->IsFirstTimeBoostMiniGame = true;
        (this->*grant)();
        Close();
        return;
    }
    GameAnalytics::LogEventWithOneParam(eventName);
    GameAnalytics::LogEventWithParameterAsync("watch_ads_for_reward", {{"reward", std::string(reward)}});
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    // The callback may come after the popup is gone, so the weak pointer is tested before the
    // grant runs through this. The grant comes before Close, so its signal goes out before the
    // play screen is scheduled.
    adServices_->ShowRewardedAd(placement, [this, weak, grant] {
        if (weak.lock()) {
            (this->*grant)();
            Close();
        }
    });
}

void BoostMiniGamePresenter::OnBoostSpeed() {
    Offer("get_reward_boost_speed", "speed", SpeedPlacement, &BoostMiniGamePresenter::GrantSpeed);
}

void BoostMiniGamePresenter::OnBoostFreeze() {
    Offer("get_reward_boost_freeze_time", "freeze", FreezePlacement, &BoostMiniGamePresenter::GrantFreeze);
}

// Sends the factor 2 and a length of 20 seconds; the presenter keeps no record of a running boost.
void BoostMiniGamePresenter::GrantSpeed() {
    GetSignalBus().Fire(OnBoostSpeedMiniGame{SpeedValue, BoostSeconds});
}

void BoostMiniGamePresenter::GrantFreeze() {
    GetSignalBus().Fire(OnBoostFreezeTimeMiniGame{BoostSeconds});
}

void BoostMiniGamePresenter::Close() {
    // Only the first close leads on: a boost's close and a tap on the close button in the same moment open one
    // play screen.
    if (GetScreenStatus() != framework::ScreenStatus::Opened) {
        return;
    }
    // Copied to a local so that the delayed call carries the value itself and never reads the
    // presenter, which may be gone by then.
    const MiniGameType gameType = type;
    // Waits as long as the closing animation takes; a view without one gives a delay of 0.
    const float wait = View()->uiAnimationBase ? View()->uiAnimationBase->DurationOut : 0.0f;
    CloseView();
    // Held weakly, so the pending call does not keep the screen manager alive; if the manager is
    // gone, no screen opens.
    std::weak_ptr<framework::IScreenManager> screens = screenManager_;
    // Drops a call still pending from an earlier close, so that only the latest one opens a
    // screen.
    nextTween_.kill();
    nextTween_ = View()->gameObject().engine().tweens().delayedCall(wait, [screens, gameType] {
        if (auto manager = screens.lock()) {
            manager->OpenScreen<PlayMiniGamePresenter, PlayMiniGameModel>(
                           std::make_shared<PlayMiniGameModel>(gameType), true, true)
                .forget();
        }
    });
    // Counts real time, so the play screen still opens when the game's time scale is slowed or at
    // zero.
    nextTween_.setUnscaledTime(true);
}

} // namespace game
