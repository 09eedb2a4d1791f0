/*
 * Drives the heads-up display: game signals show, hide or update its widgets, and button clicks
 * become action signals, popups or rewarded ads. OnViewReady subscribes the handlers and wires the
 * buttons, while BindData puts up the saved state and the starting set of buttons. Signal handlers
 * that touch widgets fetch the view at that moment and do nothing when there is none. The order
 * card and the ad loading bar can each be requested again while still moving, so a new request
 * first stops the tween or fill before it.
 */
#include "game/ui/gameplay/gameplay_screen_presenter.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/player/camera/freelook_camera_control.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/context_action_type.h"
#include "game/player/input/super_joystick.h"
#include "game/shell/ads/firebase_keys.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/rating/ui_popup_rate_us_presenter.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/widgets/small_widgets.h"

#include <string>

namespace game {

namespace {

// An empty widget is passed over, so callers needn't check which widgets the template has. The
// branch is chosen at compile time: a GameObject is switched directly, any other type through the
// object it sits on, and the branch not taken need not compile for T.
template <typename T>
void SetShown(const engine::Weak<T>& widget, bool shown) {
    if (auto* w = widget.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            w->setActive(shown);
        } else {
            w->gameObject().setActive(shown);
        }
    }
}

void SetInteractable(const engine::Weak<engine::Button>& button, bool interactable) {
    if (auto* b = button.get()) {
        b->interactable = interactable;
    }
}

} // namespace

// The base class is initialised before the members, so signalBus is copied for it first and only
// then moved into bus_. Moving it in the base call would leave bus_ empty.
GameplayScreenPresenter::GameplayScreenPresenter(
    std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<framework::IScreenManager> screenManager,
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper, std::shared_ptr<AchievementHandleService> achievements,
    std::shared_ptr<IAdServices> adServices, std::shared_ptr<IGameplayPopups> popups)
    : BaseScreenPresenter(signalBus, std::move(logService)), bus_(std::move(signalBus)),
      localData_(std::move(localData)), screenManager_(std::move(screenManager)),
      loadImageHelper_(std::move(loadImageHelper)), achievements_(std::move(achievements)),
      adServices_(std::move(adServices)), popups_(std::move(popups)) {}

// The handlers were subscribed with a bare this, so they must come off the bus before the object
// goes. Cancelling the source tells a fill that is still waiting for its next frame to stop.
GameplayScreenPresenter::~GameplayScreenPresenter() {
    if (loadingTimeCTS) {
        loadingTimeCTS->cancel();
    }
    UnsubscribeSignals();
}

// The coin effects and the car's controls sit inside the view's object tree, so this is where they
// can be found and given the bus. A template without a drive group, or without a controller under
// it, is simply passed over.
void GameplayScreenPresenter::OnViewReady() {
    BaseScreenPresenter::OnViewReady();
    SubscribeSignals();
    WireButtons();
    GameplayInputView* view = View();
    for (auto* coins : view->gameObject().getComponentsInChildren<CoinVFXPlayer>(true)) {
        coins->SetSignalBus(bus_);
    }
    if (auto* drive = view->GroupButtonDrive.get()) {
        if (auto* vehicle = drive->getComponentInChildren<IVehicleInputController>(true)) {
            vehicle->Init(bus_);
        }
    }
}

engine::Task<void> GameplayScreenPresenter::OpenViewAsync() {
    // Holding a shared pointer to itself keeps the presenter alive while the base class is still
    // opening the view.
    auto self = shared_from_this();
    // Subscribed before the opening starts rather than with the others in SubscribeSignals, so the
    // handler is already on the bus while the opening is awaited.
    GetSignalBus().TrySubscribe<&GameplayScreenPresenter::SetUpCameraLook>(this);
    co_await BaseScreenPresenter::OpenViewAsync();
}

// The model is left unnamed because nothing in it is read: what appears comes from the saved data,
// the achievement service and FirebaseKeys.
engine::Task<void> GameplayScreenPresenter::BindData(std::shared_ptr<GameplayScreenModel>) {
    SetupData();
    ResetButton();
    co_return;
}

void GameplayScreenPresenter::SubscribeSignals() {
    auto& bus = GetSignalBus();
    // The two control signals matter only while the tutorial is unfinished. The choice is
    // remembered in its own flag because TutorialCompleted may have changed by the time
    // UnsubscribeSignals runs.
    if (!localData_->tutorialData->TutorialCompleted) {
        bus.TrySubscribe<TutorialEnableControlSignal, &GameplayScreenPresenter::OnTutorialEnableControl>(this);
        bus.TrySubscribe<TutorialDisableControlSignal, &GameplayScreenPresenter::OnTutorialDisableControl>(this);
        tutorialControlSubscribed_ = true;
    }
    // The signal type is spelled out only for handlers that take no argument; for the others it
    // follows from the parameter. A line added here needs its match in UnsubscribeSignals.
    bus.TrySubscribe<&GameplayScreenPresenter::OnLocalDataChange>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnContextActive>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnContextDeactivate>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnDecor>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnRatChildLevelUp>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnShowAdsLoadingFill>(this);
    bus.TrySubscribe<HideAdsLoadingFillSignal, &GameplayScreenPresenter::OnHideAdsLoadingFill>(this);
    bus.TrySubscribe<HideControlUISignal, &GameplayScreenPresenter::OnHideControlUI>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnFoodRequire>(this);
    bus.TrySubscribe<EndFoodRequireSignal, &GameplayScreenPresenter::OnEndFoodRequire>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnNoticeAchievement>(this);
    bus.TrySubscribe<ShowRateSignal, &GameplayScreenPresenter::OnShowRate>(this);
    bus.TrySubscribe<OnTutorialCompleteAll, &GameplayScreenPresenter::ShowAfterTutorial>(this);
    bus.TrySubscribe<StartTutorial, &GameplayScreenPresenter::OnStartTutorial>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::OnJetpackFill>(this);
    bus.TrySubscribe<OnSetupMiniGameSignal, &GameplayScreenPresenter::OnSetupMiniGame>(this);
    bus.TrySubscribe<OnEndMiniGameSignal, &GameplayScreenPresenter::OnEndMiniGame>(this);
    bus.TrySubscribe<&GameplayScreenPresenter::SetTeleportName>(this);
    subscribed_ = true;
}

// The presenter lives as long as the main scene's screens; only its destruction ends the subscriptions.
void GameplayScreenPresenter::UnsubscribeSignals() {
    // Without a finished SubscribeSignals there is nothing to take back, and clearing the flag at
    // the end makes a second call do nothing.
    if (!subscribed_) {
        return;
    }
    auto& bus = GetSignalBus();
    if (tutorialControlSubscribed_) {
        bus.TryUnsubscribe<TutorialEnableControlSignal, &GameplayScreenPresenter::OnTutorialEnableControl>(this);
        bus.TryUnsubscribe<TutorialDisableControlSignal, &GameplayScreenPresenter::OnTutorialDisableControl>(this);
    }
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnLocalDataChange>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnContextActive>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnContextDeactivate>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnDecor>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnRatChildLevelUp>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnShowAdsLoadingFill>(this);
    bus.TryUnsubscribe<HideAdsLoadingFillSignal, &GameplayScreenPresenter::OnHideAdsLoadingFill>(this);
    bus.TryUnsubscribe<HideControlUISignal, &GameplayScreenPresenter::OnHideControlUI>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnFoodRequire>(this);
    bus.TryUnsubscribe<EndFoodRequireSignal, &GameplayScreenPresenter::OnEndFoodRequire>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnNoticeAchievement>(this);
    bus.TryUnsubscribe<ShowRateSignal, &GameplayScreenPresenter::OnShowRate>(this);
    bus.TryUnsubscribe<OnTutorialCompleteAll, &GameplayScreenPresenter::ShowAfterTutorial>(this);
    bus.TryUnsubscribe<StartTutorial, &GameplayScreenPresenter::OnStartTutorial>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::OnJetpackFill>(this);
    bus.TryUnsubscribe<OnSetupMiniGameSignal, &GameplayScreenPresenter::OnSetupMiniGame>(this);
    bus.TryUnsubscribe<OnEndMiniGameSignal, &GameplayScreenPresenter::OnEndMiniGame>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::SetTeleportName>(this);
    bus.TryUnsubscribe<&GameplayScreenPresenter::SetUpCameraLook>(this);
    subscribed_ = false;
}

void GameplayScreenPresenter::WireButtons() {
    GameplayInputView* view = View();
    auto& bus = GetSignalBus();
    // The action is subscribed only if the button exists, and clicks_ keeps what subscribe
    // returns.
    auto wire = [this](const engine::Weak<engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) {
            clicks_.push_back(b->onClick.subscribe(std::move(action)));
        }
    };
    // Builds a click handler that sends the action value itself as the signal. The action is
    // captured by value because the handler runs long after this call, while the bus is captured
    // by reference and must outlive the clicks.
    auto fire = [&bus](ContextActionType action) { return [&bus, action] { bus.Fire(action); }; };
    wire(view->BtnGrab, fire(ContextActionType::Grab));
    wire(view->BtnFeed, fire(ContextActionType::Feed));
    wire(view->BtnThrow, fire(ContextActionType::Throw));
    wire(view->BtnDrop, fire(ContextActionType::Drop));
    wire(view->BtnDrop2nd, fire(ContextActionType::Drop));
    wire(view->BtnUseSkin, fire(ContextActionType::ChangeSkin));
    wire(view->BtnResetSkin, fire(ContextActionType::ResetSkin));
    // The stick is hidden at the click itself, without waiting for a context signal to come back.
    // The view is fetched again after the signal has been fired, since its handlers run other code
    // first.
    wire(view->BtnEnterVehicle, [this, &bus] {
        bus.Fire(ContextActionType::EnterVehicle);
        if (GameplayInputView* v = View()) {
            SetShown(v->JoystickMove, false);
        }
    });
    wire(view->BtnExitVehicle, [this, &bus] {
        bus.Fire(ContextActionType::ExitVehicle);
        if (GameplayInputView* v = View()) {
            SetShown(v->JoystickMove, true);
        }
    });
    wire(view->BtnPause, [this] { popups_->OpenPause(); });
    wire(view->BtnAchievement, [this] {
        screenManager_
            ->OpenScreen<UIPopupAchievementPresenter, UIPopupAchievementModel>(
                std::make_shared<UIPopupAchievementModel>(), true, true)
            .forget();
    });
    wire(view->BtnDecor, [this] { popups_->OpenDecorShop(); });
    wire(view->BtnMiniGame, [this] { popups_->OpenMiniGameList(); });
    wire(view->BtnWeapon, [this] { popups_->OpenWeaponPopup(); });
    wire(view->BtnEnableCheat, [this] { popups_->OpenCreativePopup(); });
    wire(view->BtnGetFood, [this] { OnGetFood(); });
    wire(view->BtnJetpack, [this] { OnJetpack(); });
    wire(view->BtnFreeCoin, [this] { OnFreeCoin(); });
    wire(view->BtnTeleport, [this] { OnTeleport(); });
}

void GameplayScreenPresenter::SetupData() {
    RefreshCoin();
    const auto& tutorial = *localData_->tutorialData;
    // TutorialThrowAtChef is tested first, so it shows the listed buttons even when
    // TutorialCompleted is still false. With the first false and the second true, neither branch
    // runs and the buttons stay as they were.
    if (tutorial.TutorialThrowAtChef) {
        SetDisabledInTutorial(true);
    } else if (!tutorial.TutorialCompleted) {
        SetDisabledInTutorial(false);
    }
    auto& user = *localData_->userLocalData;
    // IsFirstTimeJetpack being true means the free jetpack is no longer on offer. While the free
    // offer is switched off the flag is set here, so a later switch to free finds it already used
    // up.
    if (!FirebaseKeys::IsJetpackFree1st() && !user.IsFirstTimeJetpack) {
        user.IsFirstTimeJetpack = true;
    }
    // Sent over the bus instead of calling the handler directly, so OnNoticeAchievement must
    // already be subscribed for the dot and the animation to be set.
    GetSignalBus().Fire(NoticeAchievementSignal{achievements_->HasItemCanClaim()});
    GameplayInputView* view = View();
    // The ad icon is hidden in one case only: the free offer is on and has not been used yet.
    SetShown(view->IconAdsJetpack, FirebaseKeys::IsJetpackFree1st() ? user.IsFirstTimeJetpack : true);
}

// Returns to the walking layout: the normal group and the stick are on, while the context, weapon,
// skin, teleport and vehicle buttons are off until a context signal asks for them. The order card
// is hidden too. The stick is skipped here if SetUpCameraLook has not linked it yet.
void GameplayScreenPresenter::ResetButton() {
    GameplayInputView* view = View();
    SetShown(view->BtnFeed, false);
    SetShown(view->BtnGrab, false);
    SetShown(view->BtnThrow, false);
    SetShown(view->BtnDrop, false);
    SetShown(view->BtnAttackWeapon, false);
    SetShown(view->GroupButtonSkin, false);
    SetShown(view->RatKidStatus, false);
    SetShown(view->GroupButtonNormal, true);
    SetShown(view->GroupButtonWeapon, false);
    SetShown(view->BtnTeleport, false);
    SetShown(view->BtnEnterVehicle, false);
    SetShown(view->BtnExitVehicle, false);
    SetShown(view->GroupButtonDrive, false);
    SetShown(view->JoystickMove, true);
    GetSignalBus().Fire<HandleButtonJetpackSignal>();
    SetShown(view->BtnEnableCheat, view->EnableCheat);
}

void GameplayScreenPresenter::RefreshCoin() {
    if (GameplayInputView* view = View(); view && view->TxtCoin) {
        view->TxtCoin->text = std::to_string(localData_->CurrentCoin());
    }
}

// The argument says whether the listed objects are visible, so false is what disables them during
// the tutorial.
void GameplayScreenPresenter::SetDisabledInTutorial(bool shown) {
    if (GameplayInputView* view = View()) {
        for (const auto& object : view->ListObjectDisableInTut) {
            SetShown(object, shown);
        }
    }
}

// BtnMiniGame and BtnWeapon are also among the names in the view's tutorial list, so whichever of
// this method and SetDisabledInTutorial runs last decides whether they show.
void GameplayScreenPresenter::SetGameButtons(bool shown) {
    if (GameplayInputView* view = View()) {
        SetShown(view->BtnMiniGame, shown);
        SetShown(view->BtnWeapon, shown);
        SetShown(view->BtnFreeCoin, shown);
        SetShown(view->BtnJetpack, shown);
    }
}

void GameplayScreenPresenter::OnTutorialEnableControl() {
    if (GameplayInputView* view = View()) {
        SetShown(view->LookObject, true);
        SetShown(view->MoveObject, true);
    }
}

// SetUpCameraLook links MoveObject and JoystickMove to the same object, so this hides the stick as
// well as the look area.
void GameplayScreenPresenter::OnTutorialDisableControl() {
    if (GameplayInputView* view = View()) {
        SetShown(view->LookObject, false);
        SetShown(view->MoveObject, false);
    }
}

void GameplayScreenPresenter::OnLocalDataChange(const OnLocalDataChangeSignal& signal) {
    if (signal.LocalCurrencyType == LocalCurrencyType::Coin) {
        RefreshCoin();
    }
}

void GameplayScreenPresenter::OnContextActive(const OnContextActiveButtonSignal& signal) {
    SetShownContext(signal.type, true);
}

void GameplayScreenPresenter::OnContextDeactivate(const OnContextDeactivateButtonSignal& signal) {
    SetShownContext(signal.type, false);
}

// Both context signals end up here, so one switch holds the rules for showing and hiding. Most
// types map to a single widget; a few also change their neighbours, and types without a case are
// ignored.
void GameplayScreenPresenter::SetShownContext(ButtonType type, bool shown) {
    GameplayInputView* view = View();
    if (!view) {
        return;
    }
    const auto& tutorial = *localData_->tutorialData;
    switch (type) {
    case ButtonType::Grab:
        SetShown(view->BtnGrab, shown);
        break;
    case ButtonType::Throw:
        SetShown(view->BtnThrow, shown);
        break;
    case ButtonType::Feed:
        SetShown(view->BtnFeed, shown);
        // The hint is decided only when the button appears, and shows until FirstFeeding is set.
        // Hiding the button leaves the hint's own state alone.
        if (shown) {
            SetShown(view->FeedTutorial, !tutorial.FirstFeeding);
        }
        break;
    case ButtonType::Drop:
        SetShown(view->BtnDrop, shown);
        break;
    case ButtonType::AttackFire:
        SetShown(view->BtnAttackWeapon, shown);
        break;
    case ButtonType::GroupButtonNormal:
        SetShown(view->GroupButtonNormal, shown);
        // Showing the normal group closes the weapon and drive groups and brings the stick back.
        // Hiding it opens nothing in its place, so another signal has to name the group that
        // follows.
        if (shown) {
            SetShown(view->GroupButtonWeapon, false);
            SetShown(view->GroupButtonDrive, false);
            SetShown(view->JoystickMove, true);
        }
        break;
    case ButtonType::GroupButtonWeapon:
        SetShown(view->GroupButtonWeapon, shown);
        if (shown) {
            SetShown(view->ShotTutorial, !tutorial.FirstTutorialShot);
            SetShown(view->ShotTutorial2, !tutorial.FirstTutorialShot);
        }
        break;
    case ButtonType::Skin:
        SetShown(view->GroupButtonSkin, shown);
        break;
    case ButtonType::ChangeSkin:
        SetShown(view->BtnUseSkin, shown);
        break;
    case ButtonType::ResetSkin:
        SetShown(view->BtnResetSkin, shown);
        break;
    case ButtonType::Teleport:
        SetShown(view->BtnTeleport, shown);
        break;
    // Fly and jump are opposites: exactly one of the two is switched on after this case.
    case ButtonType::Fly:
        SetShown(view->BtnFly, shown);
        SetShown(view->BtnJump, !shown);
        break;
    // Driving takes the mini-game, weapon, free coin and jetpack buttons away, and leaving the
    // drive context returns all four.
    case ButtonType::Drive:
        SetShown(view->GroupButtonDrive, shown);
        SetGameButtons(!shown);
        break;
    case ButtonType::EnterVehicle:
        SetShown(view->BtnEnterVehicle, shown);
        break;
    case ButtonType::ExitVehicle:
        SetShown(view->BtnExitVehicle, shown);
        break;
    case ButtonType::AttackMelee:
    default:
        break;
    }
}

void GameplayScreenPresenter::OnDecor(const OnDecorContext& signal) {
    // Until TutorialDecor is set the button follows neither kind of context signal, neither
    // showing nor hiding.
    if (localData_->tutorialData->TutorialDecor) {
        if (GameplayInputView* view = View()) {
            SetShown(view->BtnDecor, signal.IsActive);
        }
    }
}

void GameplayScreenPresenter::OnRatChildLevelUp(const RatChildLevelUpSignal&) {
    OpenLevelUpLater().forget();
}

// Real time: the popup comes even while the pause popup holds game time still.
engine::Task<void> GameplayScreenPresenter::OpenLevelUpLater() {
    // A weak pointer lets the presenter go away during the wait; the popup is then not opened, and
    // screenManager_ is not touched.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    co_await engine::delay(LevelUpDelaySeconds, engine::TimeKind::Realtime);
    if (weak.lock()) {
        screenManager_->OpenScreen<UIPopupLevelUpPresenter>(true, true).forget();
    }
}

void GameplayScreenPresenter::OnShowAdsLoadingFill(const ShowAdsLoadingFillSignal& signal) {
    GameplayInputView* view = View();
    if (!view) {
        return;
    }
    SetShown(view->ImgAdsIcon, signal.IsFreeAds);
    // Two fills would both advance the shared trackingTime and the bar would run too fast, so the
    // earlier one is cancelled before the next begins.
    if (loadingTimeCTS) {
        loadingTimeCTS->cancel();
    }
    // A new source is needed because the old one has just been cancelled, and its token would stop
    // the new fill as well.
    loadingTimeCTS.emplace();
    token = loadingTimeCTS->token();
    RunFill(signal.TrackingThreshold, token).forget();
}

// Display only: the bar advances by one step a frame; the reward spot keeps its own time.
engine::Task<void> GameplayScreenPresenter::RunFill(float threshold, engine::CancellationToken cancel) {
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    engine::Weak<GameplayInputView> view = View();
    trackingTime = 0.0f;
    trackingThreshold = threshold;
    SetShown(view->LoadingAdsObject, true);
    if (auto* fill = view->ImgLoadingAdsFill.get()) {
        fill->fillAmount = 0.0f;
    }
    // A threshold of zero or less skips the loop, so the division below never sees it and the bar
    // is hidden straight away.
    while (trackingTime < trackingThreshold) {
        // The step is added before drawing, so the first pass already shows progress and the last
        // reaches or slightly passes 1. With a threshold of 2.5 steps the amounts written are 0.4,
        // 0.8 and 1.2.
        trackingTime += FillStep;
        if (auto* fill = view ? view->ImgLoadingAdsFill.get() : nullptr) {
            fill->fillAmount = trackingTime / trackingThreshold;
        }
        co_await engine::nextFrame(cancel);
        // The loop's counters are members, so the presenter must be known to exist before they are
        // read again. A cancelled run leaves without hiding the bar, because a newer fill may
        // already be using it.
        if (!weak.lock() || cancel.isCancellationRequested()) {
            co_return;
        }
    }
    if (view) {
        SetShown(view->LoadingAdsObject, false);
    }
}

// The cancelled fill doesn't hide the bar on its way out, so it is done here. This also works when
// no fill is running.
void GameplayScreenPresenter::OnHideAdsLoadingFill() {
    if (loadingTimeCTS) {
        loadingTimeCTS->cancel();
        loadingTimeCTS.reset();
    }
    if (GameplayInputView* view = View()) {
        SetShown(view->LoadingAdsObject, false);
    }
}

void GameplayScreenPresenter::OnHideControlUI() {
    CloseView();
}

void GameplayScreenPresenter::OnFoodRequire(const FoodRequireSignal& signal) {
    ShowOrderCard(signal).forget();
}

// Loads the two pictures, waits a moment and slides the card in. The presenter keeps itself alive
// throughout, but the view is held weakly and tested again after each wait, since it can vanish in
// between.
engine::Task<void> GameplayScreenPresenter::ShowOrderCard(FoodRequireSignal signal) {
    auto self = shared_from_this();
    engine::Weak<GameplayInputView> view = View();
    // Zero stands for no order while the pictures load, so a reward arriving then is not logged
    // under the previous order's food.
    currentFoodOrderID = 0;
    std::string avatar = co_await loadImageHelper_->LoadLocalSprite(signal.RatAvatar);
    if (view && view->ImgAvatar) {
        view->ImgAvatar->spriteKey = avatar;
    }
    std::string food = co_await loadImageHelper_->LoadLocalSprite(signal.FoodIcon);
    if (view && view->ImgFood) {
        view->ImgFood->spriteKey = food;
    }
    if (view && view->TxtOrder) {
        view->TxtOrder->text = OrderLine;
    }
    currentFoodOrderID = signal.FoodID;
    // Scaled time, so the card doesn't arrive while game time is stopped, unlike the level-up
    // popup.
    co_await engine::delay(CardDelaySeconds, engine::TimeKind::Scaled);
    engine::RectTransform* card = view ? view->RatKidStatus.get() : nullptr;
    if (!card) {
        co_return;
    }
    // The card is placed at its hidden height before it is switched on, so it doesn't flash at its
    // old position.
    card->anchoredPosition = {CardX, CardHiddenY};
    card->gameObject().setActive(true);
    SetInteractable(view->BtnGetFood, true);
    // A collapse still under way would pull the card back down to CardHiddenY and then switch it
    // off, so its tween is stopped first.
    cardTween_.kill();
    cardTween_ = engine::tweenAnchoredPositionY(*card, CardShownY, CardTweenSeconds).setEase(engine::Ease::Linear);
}

void GameplayScreenPresenter::OnEndFoodRequire() {
    CollapseOrderCard();
}

// Used both when the order ends and when the reward has been earned. A second call during the
// slide just restarts the tween from where the card is.
void GameplayScreenPresenter::CollapseOrderCard() {
    GameplayInputView* view = View();
    if (!view) {
        return;
    }
    // Disabled at once, not at the end of the slide, so a card on its way out can't start another
    // ad.
    SetInteractable(view->BtnGetFood, false);
    engine::RectTransform* card = view->RatKidStatus.get();
    if (!card) {
        return;
    }
    // The tween may finish after the card is gone, so its callback holds the card weakly and
    // SetShown passes over an empty one.
    engine::Weak<engine::RectTransform> weakCard = card;
    cardTween_.kill();
    cardTween_ = engine::tweenAnchoredPositionY(*card, CardHiddenY, CardTweenSeconds)
                     .setEase(engine::Ease::Linear)
                     .onComplete([weakCard] { SetShown(weakCard, false); });
}

void GameplayScreenPresenter::OnGetFood() {
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    // The order is delivered only from the ad's callback. That may come after the presenter has
    // gone, so the weak pointer is tested before any member is used.
    adServices_->ShowRewardedAd("reward_get_order_food", [this, weak] {
        if (!weak.lock()) {
            return;
        }
        GetSignalBus().Fire(ContextActionType::GetFood);
        CollapseOrderCard();
        GameAnalytics::LogEventWithParameterAsync("reward_food_order",
                                                  {{"reward_food_order_food_id", std::int64_t{currentFoodOrderID}}});
        engine::log::error("reward_food_order ---> food_id: " + std::to_string(currentFoodOrderID));
    });
}

void GameplayScreenPresenter::OnJetpack() {
    auto& user = *localData_->userLocalData;
    GameplayInputView* view = View();
    // The first press under the free offer gives the jetpack without an ad and sets the flag, so
    // the next press falls through to the ad below. The ad icon appears at the same time to say
    // so.
    if (FirebaseKeys::IsJetpackFree1st() && !user.IsFirstTimeJetpack) {
        user.IsFirstTimeJetpack = true;
        GetSignalBus().Fire(OnEquipJetpackSignal{});
        SetShown(view->IconAdsJetpack, true);
        return;
    }
    GameAnalytics::LogEventWithOneParam("get_jetpack_ads");
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    adServices_->ShowRewardedAd("reward_get_jetpack", [this, weak] {
        if (weak.lock()) {
            GetSignalBus().Fire(OnEquipJetpackSignal{});
        }
    });
    SetShown(view->IconAdsJetpack, true);
}

void GameplayScreenPresenter::OnFreeCoin() {
    GameAnalytics::LogEventWithOneParam("get_200_coin_ads");
    // The callback holds the saved data itself instead of the presenter, so the coins are still
    // paid if this screen has gone by then.
    std::shared_ptr<LocalDataHandleService> localData = localData_;
    adServices_->ShowRewardedAd("reward_get_freecoin_200", [localData] {
        // The sum is formed in 64 bits. The counter isn't redrawn here; that happens in
        // RefreshCoin when a coin change is signalled.
        localData->SetCurrentCoin(std::int64_t{localData->CurrentCoin()} + FreeCoinReward);
    });
}

void GameplayScreenPresenter::OnTeleport() {
    GetSignalBus().Fire(OnStartTeleport{});
    localData_->userLocalData->IsFirstTimeTeleport = true;
    GetSignalBus().Fire<TriggerInter>();
    GameAnalytics::LogEventWithOneParam("use_teleport");
}

void GameplayScreenPresenter::OnNoticeAchievement(const NoticeAchievementSignal& signal) {
    GameplayInputView* view = View();
    if (!view) {
        return;
    }
    SetShown(view->AchievementNoticeDot, signal.IsNotice);
    if (auto* wobble = view->AchievementNoticeAnim.get()) {
        if (signal.IsNotice) {
            wobble->play();
        } else {
            // Pausing stops the animation wherever it happens to be, so the button's rotation is
            // reset to keep it from staying tilted.
            wobble->pause();
            if (auto* button = view->BtnAchievement.get()) {
                button->transform().setLocalRotation(engine::identityRotation());
            }
        }
    }
}

void GameplayScreenPresenter::OnShowRate() {
    screenManager_->OpenScreen<UIPopupRateUsPresenter>(true, true).forget();
}

void GameplayScreenPresenter::ShowAfterTutorial() {
    SetDisabledInTutorial(true);
}

// Replaying the start signal after the tutorial is complete must not take the buttons away again,
// hence the test.
void GameplayScreenPresenter::OnStartTutorial() {
    if (!localData_->tutorialData->TutorialCompleted) {
        SetDisabledInTutorial(false);
    }
}

void GameplayScreenPresenter::OnJetpackFill(const JetpackFillSignal& signal) {
    if (GameplayInputView* view = View(); view && view->JetpackFill) {
        // The amount is the share that remains of the total: 3 of 12 gives 0.25. A total of zero
        // or less gives an empty bar instead of a division by zero.
        view->JetpackFill->fillAmount = signal.Total > 0.0f ? signal.Current / signal.Total : 0.0f;
    }
}

void GameplayScreenPresenter::OnSetupMiniGame() {
    SetGameButtons(false);
}

void GameplayScreenPresenter::OnEndMiniGame() {
    SetGameButtons(true);
}

void GameplayScreenPresenter::SetTeleportName(const ::game::OnSetUpTeleport& signal) {
    if (GameplayInputView* view = View(); view && view->TxtTeleport) {
        view->TxtTeleport->text = signal.TeleportName;
    }
}

// The look area and the stick are the world's; each start of the player's cameras links them again (as after a
// return home and a new world).
void GameplayScreenPresenter::SetUpCameraLook(const SetUpCameraMoveSignal& signal) {
    GameplayInputView* view = View();
    SwitchCameraControl* control = signal.SwitchCameraControl.get();
    if (!view || !control) {
        return;
    }
    // A link that is still alive is kept; only an empty one is taken from the signal's camera
    // control, as happens when the earlier camera has been destroyed with its world.
    if (!view->CameraFreelook) {
        view->CameraFreelook = control->FreelookCameraControl;
    }
    FreelookCameraControl* look = view->CameraFreelook.get();
    if (!look) {
        return;
    }
    // Both controls are pointed at each other and the camera is assigned before Init, so Init
    // starts with the links in place.
    look->SwitchCameraControl = control;
    control->FreelookCameraControl = look;
    look->CamFreeLook = control->DefaultCamera;
    look->Init(bus_);
    view->LookObject = &look->gameObject();
    // The tutorial signals use MoveObject and the vehicle buttons use JoystickMove, yet both mean
    // this one stick. If the scene has none, the two links stay as they were.
    if (auto* stick = look->engine().scenes().findObjectOfType<SuperJoystick>()) {
        view->MoveObject = &stick->gameObject();
        view->JoystickMove = &stick->gameObject();
    }
}

} // namespace game
