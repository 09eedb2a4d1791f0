/*
 * Runs the display of a mini-game in play, from the count-down to the close. BindData resets the
 * labels and starts the count-down, whose end fires the signal that starts play. From then on the
 * display is driven by bus signals: time and progress update the labels, freeze fades its mark in
 * or out, and end or cancel closes the screen. The subscriptions made in OnViewReady last until
 * the destructor, so the handlers can run while the screen is closed and must test the view or the
 * screen status first.
 */
#include "game/ui/minigame_play/play_mini_game_presenter.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/string_utils.h"

#include <fmt/format.h>

namespace game {

namespace {
// "12" for a whole count, "2.5" otherwise: the raw value as the service reports it.
std::string PlayProgressText(float value) {
    return fmt::format("{}", value);
}
} // namespace

void UIPopupPlayMiniGame::CreatedHook() {
    framework::BaseView::CreatedHook();
    engine::GameObject& root = gameObject();
    UIFind::Fill(CounterStartAnim, root, "CounterStartAnim");
    UIFind::Fill(TimeCounterObject, root, "TimeCounterObject");
    UIFind::Fill(TxtTimeCounter, root, "TxtTimeCounter");
    UIFind::Fill(TimeProgressObject, root, "TimeProgressObject");
    UIFind::Fill(TxtProgress, root, "TxtProgress");
    UIFind::Fill(ImgProgressFill, root, "ImgProgressFill");
    UIFind::Fill(ImgProgressIcon, root, "ImgProgressIcon");
    UIFind::Fill(NoticeProgress, root, "NoticeProgress");
    // The same object is looked up twice: its CanvasGroup is for fading the notice, its
    // RectTransform for moving it.
    UIFind::Fill(NoticeProgressRect, root, "NoticeProgress");
    UIFind::Fill(TxtNotice, root, "TxtNotice");
    UIFind::Fill(ImgNotice, root, "ImgNotice");
    UIFind::Fill(FreezeTime, root, "FreezeTime");
}

PlayMiniGamePresenter::PlayMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                             std::shared_ptr<framework::ILogService> logService,
                                             std::shared_ptr<MiniGameBlueprint> blueprint,
                                             std::shared_ptr<framework::IScreenManager> screenManager,
                                             std::shared_ptr<framework::LoadImageHelper> loadImage)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), blueprint_(std::move(blueprint)),
      screenManager_(std::move(screenManager)), loadImage(std::move(loadImage)) {}

PlayMiniGamePresenter::~PlayMiniGamePresenter() {
    // The count-down's routine holds a plain pointer to this presenter, so it must not outlive it.
    countDown_.stop();
    // The bus was given a plain pointer as well; a presenter whose view never became ready has
    // nothing to take back.
    if (subscribed_) {
        auto& bus = GetSignalBus();
        bus.TryUnsubscribe<&PlayMiniGamePresenter::OnUpdateTime>(this);
        bus.TryUnsubscribe<&PlayMiniGamePresenter::OnProgress>(this);
        bus.TryUnsubscribe<&PlayMiniGamePresenter::OnEndClose>(this);
        bus.TryUnsubscribe<&PlayMiniGamePresenter::OnEndReset>(this);
        bus.TryUnsubscribe<&PlayMiniGamePresenter::OnFreeze>(this);
        bus.TryUnsubscribe<CancelMinigameSignal, &PlayMiniGamePresenter::OnCancel>(this);
    }
}

void PlayMiniGamePresenter::OnViewReady() {
    // Taken before a notice has moved the rectangle, so each new notice can start from the
    // layout's own position.
    if (auto* rect = View()->NoticeProgressRect.get()) {
        defaultAnchor = rect->anchoredPosition;
    }
    auto& bus = GetSignalBus();
    bus.TrySubscribe<&PlayMiniGamePresenter::OnUpdateTime>(this);
    bus.TrySubscribe<&PlayMiniGamePresenter::OnProgress>(this);
    bus.TrySubscribe<&PlayMiniGamePresenter::OnEndClose>(this);
    bus.TrySubscribe<&PlayMiniGamePresenter::OnEndReset>(this);
    bus.TrySubscribe<&PlayMiniGamePresenter::OnFreeze>(this);
    // OnCancel has no parameter to show which signal it serves, so the signal type is named here.
    bus.TrySubscribe<CancelMinigameSignal, &PlayMiniGamePresenter::OnCancel>(this);
    subscribed_ = true;
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> PlayMiniGamePresenter::BindData(std::shared_ptr<PlayMiniGameModel> model) {
    gameType = model ? model->GameType : MiniGameType::None;
    ResetDisplay().forget();
    GetSignalBus().Fire(StartSoundMiniGameSignal{});
    UIPopupPlayMiniGame* view = View();
    if (auto* anim = view->CounterStartAnim.get()) {
        // A fade of zero seconds switches at once, which keeps the animation in step with the
        // count-down started below.
        anim->crossFade("Counter", 0.0);
    }
    // A second bind must not leave the earlier count-down running, or the start signal would fire
    // twice.
    countDown_.stop();
    // Copied, so the start signal carries the type this count-down was started for, even if
    // gameType changes meanwhile.
    const MiniGameType type = gameType;
    auto countDown = [this, type](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(CountDownSeconds, token);
        GetSignalBus().Fire(OnStartMiniGameSignal{type});
    };
    countDown_ = engine::startRoutine(view->gameObject().engine().scheduler(), countDown);
    if (auto* group = view->FreezeTime.get()) {
        group->alpha = 0.0f;
    }
    if (auto* group = view->NoticeProgress.get()) {
        group->alpha = 0.0f;
    }
    co_return;
}

void PlayMiniGamePresenter::Dispose() {
    // A close before the count-down's end is a mini-game left: play must not start behind the player's back.
    if (GetScreenStatus() != framework::ScreenStatus::Opened) {
        countDown_.stop();
    }
    BasePopupPresenter::Dispose();
}

// Writes the starting values at once, then waits for the icon sprite and sets the icons and the
// notice text. For a target of 20 the label reads "0/20" and the bar is empty.
engine::Task<void> PlayMiniGamePresenter::ResetDisplay() {
    auto self = shared_from_this();
    engine::Weak<UIPopupPlayMiniGame> view = View();
    const MiniGameRecord& record = blueprint_->GetDataById(static_cast<int>(gameType));
    const int target = record.ProgressTarget;
    if (auto* t = view->TxtProgress.get()) {
        t->text = fmt::format("0/{0}", target);
    }
    if (auto* fill = view->ImgProgressFill.get()) {
        fill->fillAmount = 0.0f;
    }
    if (auto* t = view->TxtTimeCounter.get()) {
        t->text = StringUtils::FormatTime(record.Time);
    }
    // Copied before the wait, because a new BindData may change gameType while the sprite loads.
    const MiniGameType type = gameType;
    const std::string sprite = co_await loadImage->LoadLocalSprite(record.ImgIconNotice);
    // The view may be gone after the wait; the icons and the notice text are then skipped.
    if (!view) {
        co_return;
    }
    if (auto* icon = view->ImgProgressIcon.get()) {
        icon->spriteKey = sprite;
    }
    if (auto* notice = view->ImgNotice.get()) {
        notice->spriteKey = sprite;
    }
    if (auto* t = view->TxtNotice.get()) {
        switch (type) {
        case MiniGameType::CheeseHunt:
            t->text = "+1 奶酪";
            break;
        case MiniGameType::FoodChase:
            t->text = "+1 食物";
            break;
        case MiniGameType::SkyRings:
            t->text = "+1 戒指";
            break;
        // Other types keep the text the label already has.
        default:
            break;
        }
    }
}

void PlayMiniGamePresenter::OnUpdateTime(const UpdateTimeMiniGameSignal& signal) {
    if (auto* t = View() ? View()->TxtTimeCounter.get() : nullptr) {
        t->text = StringUtils::FormatTime(signal.Time);
    }
}

void PlayMiniGamePresenter::OnProgress(const MinigameProgressSignal& signal) {
    UIPopupPlayMiniGame* view = View();
    if (!view) {
        return;
    }
    // Find gives a pointer that may be null, and a missing record then counts as a target of 0.
    const MiniGameRecord* record = blueprint_->Find(static_cast<int>(gameType));
    const int target = record ? record->ProgressTarget : 0;
    if (auto* t = view->TxtProgress.get()) {
        t->text = PlayProgressText(signal.Current) + "/" + std::to_string(target);
    }
    // A target of 0 would divide by zero, so the bar is left as it is. With 5 of 20 collected the
    // fill is 0.25.
    if (auto* fill = view->ImgProgressFill.get(); fill && target > 0) {
        fill->fillAmount = signal.Current / static_cast<float>(target);
    }
    ShowNotice();
}

// Stops the two waiting calls as well as the two running tweens; a waiting call left over would
// start fading the next notice too early.
void PlayMiniGamePresenter::KillNoticeTweens() {
    fadeTween.kill();
    delayFadeTween.kill();
    moveYTween.kill();
    delayMoveYTween.kill();
}

// Shows the notice in full for half a second, then fades it out while it moves up for one second.
// Progress that arrives sooner restarts the whole run from full alpha and the default position.
void PlayMiniGamePresenter::ShowNotice() {
    KillNoticeTweens();
    UIPopupPlayMiniGame* view = View();
    engine::CanvasGroup* group = view->NoticeProgress.get();
    engine::RectTransform* rect = view->NoticeProgressRect.get();
    if (!group || !rect) {
        return;
    }
    group->alpha = 1.0f;
    rect->anchoredPosition = defaultAnchor;
    auto& tweens = view->gameObject().engine().tweens();
    engine::Weak<engine::CanvasGroup> weakGroup(group);
    engine::Weak<engine::RectTransform> weakRect(rect);
    // With a default y of 280 the notice ends at 180.
    const float up = defaultAnchor.y - 100.0f; // the view's y grows downwards
    // The weak reference covers the half second in which the view may be destroyed; the call then
    // does nothing.
    delayFadeTween = tweens.delayedCall(0.5, [this, weakGroup] {
        if (auto* g = weakGroup.get()) {
            fadeTween = engine::tweenAlpha(*g, 0.0f, 1.0).setUnscaledTime(true);
        }
    });
    delayFadeTween.setUnscaledTime(true);
    delayMoveYTween = tweens.delayedCall(0.5, [this, weakRect, up] {
        if (auto* r = weakRect.get()) {
            moveYTween = engine::tweenAnchoredPositionY(*r, up, 1.0).setUnscaledTime(true);
        }
    });
    delayMoveYTween.setUnscaledTime(true);
}

void PlayMiniGamePresenter::OnFreeze(const MiniGameFreezeUISignal& signal) {
    auto* group = View() ? View()->FreezeTime.get() : nullptr;
    if (!group) {
        return;
    }
    // A freeze and its end can come within the half-second fade, so the old tween is stopped
    // before it can pull alpha the other way.
    freezeTween_.kill();
    freezeTween_ = engine::tweenAlpha(*group, signal.IsEnable ? 1.0f : 0.0f, 0.5);
}

// This and OnEndReset both answer the same signal. The status test keeps a screen that is not open
// from being closed again.
void PlayMiniGamePresenter::OnEndClose(const OnEndMiniGameSignal&) {
    if (GetScreenStatus() == framework::ScreenStatus::Opened) {
        CloseView();
    }
}

void PlayMiniGamePresenter::OnEndReset(const OnEndMiniGameSignal&) {
    if (View()) {
        ResetDisplay().forget();
    }
}

void PlayMiniGamePresenter::OnCancel() {
    // Stopped first and whatever the status, so a cancelled mini-game does not start play
    // afterwards.
    countDown_.stop();
    if (GetScreenStatus() == framework::ScreenStatus::Opened) {
        CloseView();
    }
}

} // namespace game
