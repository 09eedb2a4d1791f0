/*
 * Plays short notices over the game. BindData stores the quest id and passes the notice type to
 * Init, which starts the matching routine: timed strips fade by themselves, the danger strip lasts
 * until the player is safe, and the quest banner opens and folds in timed steps. Signals from the
 * bus end the danger notice and hide or restore the banner. The routines outlive the call that
 * starts them, so they check their weak handles after every wait.
 */
#include "game/ui/notice/ui_popup_notice.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/soundpool/audio_pool.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/small_widgets.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

// The hold is counted from the start of the pop, so a stamp taking 0.75 s has settled 0.25 s
// before the banner moves at 1.0 s.
constexpr double kStampDelay = 0.5;
constexpr double kStampSeconds = 0.75;
constexpr double kStampHold = 1.0;
constexpr double kBannerStep = 0.5;

// Sets the size at once, giving the tweens their starting point. A null rectangle is ignored.
void SetWidth(engine::RectTransform* rect, float width, float height) {
    if (rect) {
        rect->sizeDelta = {width, height};
    }
}

// Tweens a rectangle's size on game time; nothing when it is gone.
void TweenSize(const engine::Weak<engine::RectTransform>& rect, engine::Vector2 size) {
    if (auto* r = rect.get()) {
        engine::tweenSizeDelta(*r, size, kBannerStep).setEase(engine::Ease::Linear);
    }
}

// Grows the stamp to full size from its current scale, so the caller must set the scale to 0
// beforehand for the pop to be seen. Activation is needed because either stamp may have been
// hidden by the other routine.
void PopStamp(const engine::Weak<engine::Image>& stamp) {
    if (auto* image = stamp.get()) {
        image->gameObject().setActive(true);
        engine::tweenLocalScale(image->transform(), 1.0f, kStampSeconds).setEase(engine::Ease::OutBounce);
    }
}

void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) {
        o->setActive(active);
    }
}

// Takes the weak handle because fade callbacks run later, when the group may be gone.
void SetGroupActive(const engine::Weak<engine::CanvasGroup>& group, bool active) {
    if (auto* g = group.get()) {
        g->gameObject().setActive(active);
    }
}

} // namespace

// The names must match those in UIPopupNoticeTemplate. Some are looked up twice, once for each
// component wanted from the same object.
void UIPopupNotice::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(QuestNotice, root, "QuestNotice");
    UIFind::Fill(TxtQuest, root, "TxtQuest");
    UIFind::Fill(TxtQuestLocalized, root, "TxtQuest");
    UIFind::Fill(CanvasQuest, root, "QuestNotice");
    UIFind::Fill(LayoutTextQuest, root, "LayoutTextQuest");
    UIFind::Fill(MaskQuest, root, "MaskQuest");
    UIFind::Fill(ImageQuest, root, "ImageQuest");
    UIFind::Fill(ImageQuestComplete, root, "ImageQuestComplete");
    UIFind::Fill(TxtMaxLevel, root, "TxtMaxLevel");
    UIFind::Fill(CanvasMaxLevel, root, "CanvasMaxLevel");
    UIFind::Fill(TxtOrder, root, "TxtOrder");
    UIFind::Fill(CanvasOrder, root, "CanvasOrder");
    UIFind::Fill(TxtWrongOrder, root, "TxtWrongOrder");
    UIFind::Fill(CanvasWrongOrder, root, "CanvasWrongOrder");
    UIFind::Fill(TxtWarning, root, "TxtWarning");
    UIFind::Fill(CanvasWarning, root, "CanvasWarning");
}

UIPopupNoticePresenter::UIPopupNoticePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                               std::shared_ptr<framework::ILogService> logService,
                                               std::shared_ptr<QuestBlueprint> questBlueprint)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), questBlueprint_(std::move(questBlueprint)) {}

// The bus was given a bare this, so the handlers must be removed before the object goes.
UIPopupNoticePresenter::~UIPopupNoticePresenter() {
    Unsubscribe();
}

void UIPopupNoticePresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    UIPopupNotice* view = View();
    // Records the sizes the template gave the banner. This must happen before the first quest
    // notice, as OnGetQuest sets the widths to 0 and would otherwise have nothing to open them to.
    if (auto* layout = view->LayoutTextQuest.get()) {
        defaultLayoutWidth = layout->sizeDelta.x;
        defaultLayoutHeight = layout->sizeDelta.y;
    }
    if (auto* mask = view->MaskQuest.get()) {
        defaultMaskWidth = mask->sizeDelta.x;
        defaultMaskHeight = mask->sizeDelta.y;
    }
    auto& bus = GetSignalBus();
    // Each subscription here needs its counterpart in Unsubscribe.
    bus.TrySubscribe<&UIPopupNoticePresenter::OnPlayerWarning>(this);
    bus.TrySubscribe<CompletedAllQuestSignal, &UIPopupNoticePresenter::OnCompleteAllQuest>(this);
    bus.TrySubscribe<OnSetupMiniGameSignal, &UIPopupNoticePresenter::OnEnterMiniGame>(this);
    bus.TrySubscribe<OnEndMiniGameSignal, &UIPopupNoticePresenter::OnExitMiniGame>(this);
    subscribed_ = true;
}

// The flag makes a repeated call harmless, and skips the bus for a presenter whose view never
// became ready.
void UIPopupNoticePresenter::Unsubscribe() {
    if (!subscribed_) {
        return;
    }
    auto& bus = GetSignalBus();
    bus.TryUnsubscribe<&UIPopupNoticePresenter::OnPlayerWarning>(this);
    bus.TryUnsubscribe<CompletedAllQuestSignal, &UIPopupNoticePresenter::OnCompleteAllQuest>(this);
    bus.TryUnsubscribe<OnSetupMiniGameSignal, &UIPopupNoticePresenter::OnEnterMiniGame>(this);
    bus.TryUnsubscribe<OnEndMiniGameSignal, &UIPopupNoticePresenter::OnExitMiniGame>(this);
    subscribed_ = false;
}

// The model must not be null. The quest id is stored before Init, because OnGetQuest reads it.
engine::Task<void> UIPopupNoticePresenter::BindData(std::shared_ptr<PopupNoticeModel> model) {
    questId = model->QuestID;
    Init(model->Type);
    co_return;
}

// Starts the routine for the type and then plays the notice sound. The routines run on by
// themselves, so the sound comes at the beginning of the message, not after it.
void UIPopupNoticePresenter::Init(NoticeType type) {
    switch (type) {
    case NoticeType::RatKidLevelMax:
        OnRatLevelMax();
        break;
    case NoticeType::RatKidOrder:
        OnRatOrder();
        break;
    case NoticeType::Quest:
        // The template leaves the banner inactive, so it has to be shown before its parts are
        // animated.
        SetActive(View()->QuestNotice, true);
        OnGetQuest().forget();
        break;
    case NoticeType::QuestComplete:
        // Does not activate the banner: the complete stamp is meant for one that is already
        // showing.
        OnCompleteQuest().forget();
        break;
    case NoticeType::Warning:
        OnWarning();
        break;
    case NoticeType::Safe:
        OnSafe();
        break;
    case NoticeType::WrongOrder:
        OnWrongOrder();
        break;
    default:
        // Thrown before the sound is played, so an unknown type makes no noise.
        throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)));
    }
    if (UIPopupNotice* view = View()) {
        PlayUiSound(view->engine(), NoticeSound);
    }
}

void UIPopupNoticePresenter::OnRatLevelMax() {
    ShowTimedMessage(View()->CanvasMaxLevel).forget();
}

void UIPopupNoticePresenter::OnRatOrder() {
    ShowTimedMessage(View()->CanvasOrder).forget();
}

void UIPopupNoticePresenter::OnWrongOrder() {
    ShowTimedMessage(View()->CanvasWrongOrder).forget();
}

// Shown at once, held 2 s of game time, faded out in 1 s, then hidden. A second message of the same kind only
// brings the alpha back; each routine keeps its own schedule.
engine::Task<void> UIPopupNoticePresenter::ShowTimedMessage(engine::Weak<engine::CanvasGroup> group) {
    // Uses no member of the presenter after the wait, only the group handle copied into the
    // coroutine, so it needs no shared pointer to itself.
    auto* g = group.get();
    if (!g) {
        co_return;
    }
    g->alpha = 1.0f;
    g->gameObject().setActive(true);
    co_await engine::delay(MessageSeconds, engine::TimeKind::Scaled, g->lifetimeToken());
    // The raw pointer from before the wait may be stale by now; only the weak handle can tell.
    if (!group) {
        co_return;
    }
    engine::tweenAlpha(*group, 0.0f, MessageFadeSeconds).setEase(engine::Ease::Linear).onComplete([group] {
        SetGroupActive(group, false);
    });
}

// Unlike the timed messages this one has no end of its own; it stays up until OnSafe.
void UIPopupNoticePresenter::OnWarning() {
    UIPopupNotice* view = View();
    if (auto* group = view->CanvasWarning.get()) {
        group->alpha = 1.0f;
        group->gameObject().setActive(true);
    }
    // A warning that repeats while the sound is held must not start a second one, since only one
    // handle is kept to stop it. With no pool or no such sound the handle stays empty and the next
    // warning tries again.
    if (!warningAudio) {
        if (auto* pool = view->engine().scenes().findObjectOfType<framework::AudioPool>();
            pool && pool->GetSFX(WarningSound)) {
            warningAudio = pool->SetSound(WarningSound, pool->transform());
        }
    }
}

// Ends the danger notice: the sound stops at once and the strip fades in 0.5 s. It is reached from
// a Safe notice and from the player signal.
void UIPopupNoticePresenter::OnSafe() {
    if (auto* audio = warningAudio.get()) {
        audio->Recycle();
    }
    // Cleared after recycling, so that the next warning starts a sound again and the recycled one
    // is not touched.
    warningAudio = {};
    UIPopupNotice* view = View();
    engine::Weak<engine::CanvasGroup> group = view ? view->CanvasWarning : engine::Weak<engine::CanvasGroup>{};
    if (auto* g = group.get()) {
        engine::tweenAlpha(*g, 0.0f, SafeFadeSeconds).setEase(engine::Ease::Linear).onComplete([group] {
            SetGroupActive(group, false);
        });
    }
}

// The banner opens from nothing: the new-quest stamp pops, then the text panel widens, then its mask.
engine::Task<void> UIPopupNoticePresenter::OnGetQuest() {
    // The task is forgotten by Init, so it keeps the presenter alive itself; the members are read
    // after the waits.
    auto self = shared_from_this();
    engine::Weak<UIPopupNotice> view = View();
    // Both widths go to 0 while the heights stay, so that the banner opens sideways only.
    SetWidth(view->LayoutTextQuest.get(), 0.0f, defaultLayoutHeight);
    SetWidth(view->MaskQuest.get(), 0.0f, defaultMaskHeight);
    if (auto* done = view->ImageQuestComplete.get()) {
        done->gameObject().setActive(false);
    }
    if (auto* stamp = view->ImageQuest.get()) {
        stamp->transform().setLocalScale(engine::Vector3(0.0f));
    }
    const std::string name = questBlueprint_->GetDataById(questId).QuestName;
    // The localized component gets the name when there is one; the plain text is the fallback and
    // shows the name as it stands in the table.
    if (auto* localized = view->TxtQuestLocalized.get()) {
        localized->SetTextWithLocalization(name);
    } else if (auto* text = view->TxtQuest.get()) {
        text->text = name;
    }
    // Taken once, while the view is known to exist, and reused for every wait below.
    const engine::CancellationToken token = view->lifetimeToken();
    co_await engine::delay(kStampDelay, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    PopStamp(view->ImageQuest);
    co_await engine::delay(kStampHold, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    // Starts 1.5 s in, after the 0.5 s delay and the 1.0 s hold. The mask is still 0 wide, so the
    // text shows only as the mask opens from 2.0 s to 2.5 s.
    TweenSize(view->LayoutTextQuest, {defaultLayoutWidth, defaultLayoutHeight});
    co_await engine::delay(kBannerStep, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    TweenSize(view->MaskQuest, {defaultMaskWidth, defaultMaskHeight});
}

// The complete stamp pops over the open banner, which then folds up mask first; 3.5 s after the notice the chain
// is asked for the next quest.
engine::Task<void> UIPopupNoticePresenter::OnCompleteQuest() {
    auto self = shared_from_this();
    engine::Weak<UIPopupNotice> view = View();
    // Sets the banner to its full size, so the folding starts from there even if the opening was
    // not finished.
    SetWidth(view->LayoutTextQuest.get(), defaultLayoutWidth, defaultLayoutHeight);
    SetWidth(view->MaskQuest.get(), defaultMaskWidth, defaultMaskHeight);
    if (auto* stamp = view->ImageQuest.get()) {
        stamp->gameObject().setActive(false);
    }
    if (auto* done = view->ImageQuestComplete.get()) {
        // Scaled to 0 so that PopStamp has something to grow from.
        done->transform().setLocalScale(engine::Vector3(0.0f));
    }
    const engine::CancellationToken token = view->lifetimeToken();
    co_await engine::delay(kStampDelay, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    PopStamp(view->ImageQuestComplete);
    co_await engine::delay(kStampHold, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    // The reverse of the opening: the mask closes over the text first, and the panel shrinks
    // behind it.
    TweenSize(view->MaskQuest, {0.0f, defaultMaskHeight});
    co_await engine::delay(kBannerStep, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    TweenSize(view->LayoutTextQuest, {0.0f, defaultLayoutHeight});
    co_await engine::delay(kBannerStep, engine::TimeKind::Scaled, token);
    if (!view) {
        co_return;
    }
    // Reached 0.5 + 1.0 + 0.5 + 0.5 = 2.5 s of game time after the routine starts, once the panel
    // has folded. If the view goes earlier, the routine ends without firing.
    GetSignalBus().Fire<NextQuestSignal>();
}

// Reacts only to the end of a warning; its start arrives as a notice through Init.
void UIPopupNoticePresenter::OnPlayerWarning(const PlayerWarningSignal& signal) {
    if (!signal.IsWarning && View()) {
        OnSafe();
    }
}

// Hides the banner as a whole, whichever step its routine has reached.
void UIPopupNoticePresenter::OnCompleteAllQuest() {
    if (UIPopupNotice* view = View()) {
        SetActive(view->QuestNotice, false);
    }
}

// At once, without a fade; a held warning sound stays held.
void UIPopupNoticePresenter::OnEnterMiniGame() {
    if (UIPopupNotice* view = View()) {
        SetActive(view->QuestNotice, false);
        SetGroupActive(view->CanvasWarning, false);
    }
}

// Only the quest banner comes back; the danger strip stays hidden until another Warning notice.
void UIPopupNoticePresenter::OnExitMiniGame() {
    if (UIPopupNotice* view = View()) {
        SetActive(view->QuestNotice, true);
    }
}

} // namespace game
