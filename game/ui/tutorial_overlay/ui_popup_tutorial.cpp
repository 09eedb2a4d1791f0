/*
 * Runs the tutorial's lesson overlay: each bind hides the former hints, wires the buttons afresh
 * and shows what the new lesson needs. Look and move end through drag signals, the other lessons
 * through button handlers, and the throw lesson through a chain of delayed coroutines that leads
 * from the hint to the completion of the whole tutorial. Handlers report to the rest of the game
 * by firing signals on the bus, and the progress flags are written into the shared local data. The
 * signal subscriptions live as long as the presenter, the button connections only until the next
 * bind.
 */
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include "engine/core/engine.h"
#include "engine/tasks/awaitables.h"
#include "game/player/context_action_type.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/camera_signals.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/gameplay/small_screens.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/ui_find.h"

namespace game {

namespace {

// An empty weak reference is skipped, so one absent part does not stop the others from being shown
// or hidden.
void ShowTutorialPart(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) {
        o->setActive(shown);
    }
}

void ShowTutorialButton(const engine::Weak<engine::Button>& button, bool shown) {
    if (auto* b = button.get()) {
        b->gameObject().setActive(shown);
    }
}

} // namespace

void UIPopupTutorial::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(TutorialLook, root, "TutorialLook");
    UIFind::Fill(TutorialMove, root, "TutorialMove");
    UIFind::Fill(TutorialGrabAndThrow, root, "TutorialGrabAndThrow");
    UIFind::Fill(LookObject, root, "LookObject");
    UIFind::Fill(MoveObject, root, "MoveObject");
    UIFind::Fill(FeedObject, root, "FeedObject");
    UIFind::Fill(DecorObject, root, "DecorObject");
    UIFind::Fill(BtnGrab, root, "BtnGrab");
    UIFind::Fill(BtnThrow, root, "BtnThrow");
    UIFind::Fill(BtnFeed, root, "BtnFeed");
    UIFind::Fill(BtnDecor, root, "BtnDecor");
    UIFind::Fill(BtnWeapon, root, "BtnWeapon");
    UIFind::Fill(BtnShoot, root, "BtnShoot");
    // The child's name differs from the field's here, so renaming either one to match the other
    // breaks nothing only if this string still names the child.
    UIFind::Fill(FreelookCameraTutorial, root, "CamControlArea");
    UIFind::Fill(MoveTutorial, root, "MoveTutorial");
}

// The bus goes to the base as a copy and is moved into bus_ afterwards. The base is initialised
// first, so moving it there would leave bus_ null for the drag areas.
UIPopupTutorialPresenter::UIPopupTutorialPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                   std::shared_ptr<framework::ILogService> logService,
                                                   std::shared_ptr<LocalDataHandleService> localData,
                                                   std::shared_ptr<framework::IScreenManager> screenManager,
                                                   std::shared_ptr<IGameplayPopups> popups,
                                                   std::shared_ptr<engine::PreferenceStore> preferences)
    : BasePopupPresenter(signalBus, std::move(logService)), bus_(std::move(signalBus)), localData_(std::move(localData)),
      screenManager_(std::move(screenManager)), popups_(std::move(popups)),
      preferences_(std::move(preferences)) {}

UIPopupTutorialPresenter::~UIPopupTutorialPresenter() {
    openToken_.cancel();
    // The handlers are bound to this raw pointer, so they must leave the bus before the object
    // goes. The flag skips this when the view never became ready.
    if (subscribed_) {
        auto& bus = GetSignalBus();
        bus.TryUnsubscribe<&UIPopupTutorialPresenter::ProgressTutorial>(this);
        bus.TryUnsubscribe<TutorialDisableControlSignal, &UIPopupTutorialPresenter::DisableMoveAndLook>(this);
        bus.TryUnsubscribe<OnTutorialCompleteAll, &UIPopupTutorialPresenter::DelayCompleteTutorial>(this);
    }
}

void UIPopupTutorialPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    auto& bus = GetSignalBus();
    bus.TrySubscribe<&UIPopupTutorialPresenter::ProgressTutorial>(this);
    // This handler and the next take no parameter, so their signal type has to be named; for
    // ProgressTutorial it follows from the parameter.
    bus.TrySubscribe<TutorialDisableControlSignal, &UIPopupTutorialPresenter::DisableMoveAndLook>(this);
    bus.TrySubscribe<OnTutorialCompleteAll, &UIPopupTutorialPresenter::DelayCompleteTutorial>(this);
    subscribed_ = true;
    UIPopupTutorial* view = View();
    if (auto* look = view->FreelookCameraTutorial.get()) {
        look->Inject(preferences_);
    }
    if (auto* stick = view->MoveTutorial.get()) {
        stick->Inject(preferences_);
    }
}

// Adds a handler beside those already on the button instead of replacing them. The connection is
// kept in clicks_, so clearing that list before wiring again is what prevents doubled handlers.
void UIPopupTutorialPresenter::Wire(const engine::Weak<engine::Button>& button,
                                    void (UIPopupTutorialPresenter::*handler)()) {
    if (auto* b = button.get()) {
        clicks_.push_back(b->onClick.subscribe([this, handler] { (this->*handler)(); }));
    }
}

engine::Task<void> UIPopupTutorialPresenter::BindData(std::shared_ptr<TutorialSceneModel> model) {
    UIPopupTutorial& view = RequireView();
    openToken_.cancel();
    openToken_ = engine::CancellationSource();
    // The drag time is counted per open, so time left over from the look lesson does not shorten
    // the move lesson.
    currentTimeDragTutorial = 0.0f;
    for (const auto* part : {&view.LookObject, &view.MoveObject, &view.TutorialLook, &view.TutorialMove,
                             &view.DecorObject, &view.FeedObject, &view.TutorialGrabAndThrow}) {
        ShowTutorialPart(*part, false);
    }
    for (const auto* button : {&view.BtnWeapon, &view.BtnGrab, &view.BtnThrow, &view.BtnShoot}) {
        ShowTutorialButton(*button, false);
    }
    // Every open wires the buttons from scratch, so a tap runs each handler once whatever was shown before.
    clicks_.clear();
    Wire(view.BtnGrab, &UIPopupTutorialPresenter::OnGrab);
    Wire(view.BtnThrow, &UIPopupTutorialPresenter::OnThrow);
    Wire(view.BtnFeed, &UIPopupTutorialPresenter::OnFeed);
    Wire(view.BtnDecor, &UIPopupTutorialPresenter::OnDecor);
    Wire(view.BtnWeapon, &UIPopupTutorialPresenter::OnWeapon);

    auto& bus = GetSignalBus();
    switch (model->Type) {
    case TutorialType::TutorialLook:
        ShowTutorialPart(view.TutorialLook, true);
        ShowTutorialPart(view.LookObject, true);
        bus.Fire(HideControlUISignal{});
        bus.Fire(TutorialEnableLookCameraSignal{});
        break;
    case TutorialType::TutorialMove:
        ShowTutorialPart(view.TutorialMove, true);
        ShowTutorialPart(view.MoveObject, true);
        bus.Fire(HideControlUISignal{});
        // Looking is switched off while moving is being learnt; ProgressTutorial fires the
        // enabling signal once enough dragging has been counted.
        bus.Fire(TutorialDisableLookCameraSignal{});
        break;
    case TutorialType::TutorialFeed:
        ShowTutorialPart(view.FeedObject, true);
        // A second handler on the same button: in this lesson one tap both sends the feed signal
        // through OnFeed and finishes the lesson. The grab lesson pairs OnGrab with CompleteGrab
        // in the same way.
        Wire(view.BtnFeed, &UIPopupTutorialPresenter::CompleteFeed);
        break;
    case TutorialType::TutorialGrabFood:
        ShowTutorialPart(view.TutorialGrabAndThrow, true);
        ShowTutorialButton(view.BtnGrab, true);
        Wire(view.BtnGrab, &UIPopupTutorialPresenter::CompleteGrab);
        break;
    case TutorialType::TutorialDecor:
        ShowTutorialPart(view.DecorObject, true);
        bus.Fire(PlayerEnableMovementSignal{});
        break;
    case TutorialType::TutorialOpenShop:
        ShowTutorialButton(view.BtnWeapon, true);
        break;
    case TutorialType::TutorialThrowAtChef:
        ShowTutorialPart(view.TutorialGrabAndThrow, true);
        // The shoot button stays hidden until this wait ends. It runs detached, with the token of
        // this open, so the bind does not wait for it and the next bind can cancel it.
        ShowThrowHint(openToken_.token()).forget();
        break;
    default:
        break; // an empty overlay: every hint stays hidden
    }
    if (auto* look = view.FreelookCameraTutorial.get()) {
        look->Init(bus_);
    }
    if (auto* stick = view.MoveTutorial.get()) {
        stick->Init(bus_);
    }
    co_return;
}

void UIPopupTutorialPresenter::ProgressTutorial(const TutorialSignal& signal) {
    if (signal.Type != TutorialType::TutorialMove && signal.Type != TutorialType::TutorialLook) {
        return;
    }
    // Each drag event counts the frame's game time, so many short drags add up as one long one.
    if (UIPopupTutorial* view = View()) {
        currentTimeDragTutorial += static_cast<float>(view->engine().time().deltaTime);
    }
    TutorialData& tutorial = *localData_->tutorialData;
    const bool move = signal.Type == TutorialType::TutorialMove;
    // A reference into the tutorial data, so setting it below marks the lesson there and not in a
    // local copy.
    bool& learnt = move ? tutorial.TutorialMovement : tutorial.TutorialLook;
    // With frames of 0.125 seconds the total reaches 0.5 on the fourth drag event; 0.5 is not
    // below the limit, so that event completes the lesson.
    if (learnt || currentTimeDragTutorial < timeDragTutorial) {
        return;
    }
    // Set before the signals go out, so a drag event that arrives while they are handled finds the
    // lesson learnt and does not advance the tutorial twice.
    learnt = true;
    if (move) {
        GetSignalBus().Fire(TutorialEnableLookCameraSignal{});
    }
    GetSignalBus().Fire(NextStepTutorial{move ? 0.0f : LookNextStepDelay});
    CloseView();
}

// Hides the two gesture parts only; LookObject and MoveObject keep their state.
void UIPopupTutorialPresenter::DisableMoveAndLook() {
    if (UIPopupTutorial* view = View()) {
        ShowTutorialPart(view->TutorialLook, false);
        ShowTutorialPart(view->TutorialMove, false);
    }
}

void UIPopupTutorialPresenter::OnGrab() {
    // The enum value is itself the signal, so grab, throw and drop reach the same subscribers,
    // which tell them apart by value.
    GetSignalBus().Fire(ContextActionType::Grab);
}

void UIPopupTutorialPresenter::OnThrow() {
    GetSignalBus().Fire(ContextActionType::Throw);
}

void UIPopupTutorialPresenter::OnDrop() {
    GetSignalBus().Fire(ContextActionType::Drop);
}

void UIPopupTutorialPresenter::OnFeed() {
    GetSignalBus().Fire(FeedTutorialSignal{1});
}

void UIPopupTutorialPresenter::OnDecor() {
    popups_->OpenDecorShop();
    GetSignalBus().Fire(CloseCoinPopup{});
    CloseView();
}

void UIPopupTutorialPresenter::OnWeapon() {
    popups_->OpenWeaponPopup();
    GetSignalBus().Fire(NextStepTutorial{0.0f});
    CloseView();
}

// Wired only by the grab lesson, where it hands camera and controls back to the player; in other
// lessons a tap on the button runs OnGrab alone.
void UIPopupTutorialPresenter::CompleteGrab() {
    auto& bus = GetSignalBus();
    bus.Fire(NextStepTutorial{GrabNextStepDelay});
    bus.Fire(SwitchCameraSignal{CameraPlayerState::Default});
    bus.Fire(TutorialEnableLookCameraSignal{});
    bus.Fire(TutorialEnableControlSignal{});
    CloseView();
}

void UIPopupTutorialPresenter::CompleteFeed() {
    auto& bus = GetSignalBus();
    bus.Fire(TutorialEnableLookCameraSignal{});
    localData_->tutorialData->TutorialFeed = true;
    bus.Fire(SwitchCameraSignal{CameraPlayerState::Default});
    OpenBubble("tut_bring_food_done", false);
    screenManager_->OpenScreen<UIPopupOnlyCoinPresenter>(true, true).forget();
    bus.Fire(TutorialEnableControlSignal{});
    CloseView();
}

// The bubble is never clickable, so it closes by its own timer and does not fire NextStepTutorial.
// The screen manager's last argument is the opposite of queued: false here passes true there.
void UIPopupTutorialPresenter::OpenBubble(const char* key, bool queued) {
    screenManager_
        ->OpenScreen<UIPopupBubbleChatPresenter, BubbleChatModel>(
            std::make_shared<BubbleChatModel>(key, BubblePos::TopLeft, false), true, !queued)
        .forget();
}

engine::Task<void> UIPopupTutorialPresenter::ShowThrowHint(engine::CancellationToken token) {
    auto self = shared_from_this();
    try {
        co_await engine::delay(ThrowHintSeconds, engine::TimeKind::Scaled, token);
    } catch (const engine::OperationCanceled&) {
        co_return; // opened again for another lesson meanwhile
    }
    OpenBubble("tut_troll_throw", false);
    if (UIPopupTutorial* view = View()) {
        // The shoot button is wired here and not in BindData, so it has no handler until the hint
        // has been given.
        Wire(view->BtnShoot, &UIPopupTutorialPresenter::OnShoot);
        ShowTutorialButton(view->BtnShoot, true);
    }
}

void UIPopupTutorialPresenter::OnShoot() {
    CloseView();
    // The rest of the act runs in a coroutine that keeps the presenter alive, so it goes on after
    // the overlay has closed.
    AfterThrow().forget();
    GetSignalBus().Fire(TutorialEnableControlSignal{});
}

// Takes no token, unlike ShowThrowHint: once the throw is made, opening the overlay again does not
// stop the ending.
engine::Task<void> UIPopupTutorialPresenter::AfterThrow() {
    auto self = shared_from_this();
    co_await engine::delay(AfterThrowSeconds, engine::TimeKind::Scaled);
    GetSignalBus().Fire(SwitchCameraSignal{CameraPlayerState::Default});
    // The only popup of the game that goes through the queue; nothing else is queued, so it opens at once.
    OpenBubble("tut_troll_chase_alert", true);
    // This presenter subscribes to the signal itself, so firing it leads through
    // DelayCompleteTutorial to CompleteTutorial. From the tap to the end that makes 1.0 + 0.5 =
    // 1.5 seconds of game time.
    GetSignalBus().Fire(OnTutorialCompleteAll{});
}

// A plain function for the bus to call; it starts the coroutine and returns, so the sender is not
// held up by the wait.
void UIPopupTutorialPresenter::DelayCompleteTutorial() {
    CompleteTutorial().forget();
}

engine::Task<void> UIPopupTutorialPresenter::CompleteTutorial() {
    auto self = shared_from_this();
    co_await engine::delay(CompleteSeconds, engine::TimeKind::Scaled);
    TutorialData& tutorial = *localData_->tutorialData;
    auto& bus = GetSignalBus();
    // Tested before the flag is set below, so the ads signal goes out on the first completion and
    // not on a repeated one. Setting the flag first would suppress it altogether.
    if (!tutorial.TutorialCompleted) {
        bus.Fire(StartAdsBreak{});
    }
    tutorial.TutorialCompleted = true;
    tutorial.TutorialThrowAtChef = true;
    bus.Fire(TutorialEnableControlSignal{});
    screenManager_
        ->OpenScreen<GameplayScreenPresenter, GameplayScreenModel>(std::make_shared<GameplayScreenModel>(), true, true)
        .forget();
    bus.Fire(TutorialEnableLookCameraSignal{});
    bus.Fire(PlayerEnableMovementSignal{});
    CloseView();
}

} // namespace game
