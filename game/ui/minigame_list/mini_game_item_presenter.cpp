/*
 * Drives one cell of the mini-game list, from showing its saved state to unlocking and starting
 * the game. BindData stores the table row, starts SetUpDisplay to load the pictures and pick a
 * face, and connects the button and the time signal. A press goes to OnEnter, which plays an
 * unlocked game or charges an ad or coins for a locked one; both payments and the time signal end
 * in StartUnlock. UnlockSequence records the unlock, plays the effect and runs SetUpDisplay again.
 * The view, its Index and its parts must be set before BindData.
 */
#include "game/ui/minigame_list/mini_game_item_presenter.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/services/enum_helper.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/small_widgets.h"
#include "game/ui/widgets/string_utils.h"

#include <algorithm>

namespace game {

namespace {
void CellShow(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) {
        o->setActive(shown);
    }
}

void CellSetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (auto* t = text.get()) {
        t->text = value;
    }
}

// The grade sprite of a saved best result, or empty when no grade shows.
std::string CellGradeSprite(const MiniGameRecord& record, const MiniGameData& saved) {
    const float t = saved.MiniGameBestTime;
    // Too little progress gives F before the time is looked at: with a target of 100, a best
    // progress of 90 is F even with a best time of 30.
    if (saved.MiniGameBestProgress < record.ProgressTarget) {
        return "f_grade";
    }
    // Each band excludes its lower bound and includes its upper one, so they meet without overlap:
    // 60 gives a_plus_grade, 60.5 a_grade and 120 c_grade. A time of zero or less, or above 120,
    // matches none and yields the empty string.
    if (t > 0.0f && t <= 60.0f) {
        return "a_plus_grade";
    }
    if (t > 60.0f && t <= 80.0f) {
        return "a_grade";
    }
    if (t > 80.0f && t <= 100.0f) {
        return "b_grade";
    }
    if (t > 100.0f && t <= 120.0f) {
        return "c_grade";
    }
    return {};
}
} // namespace

// Must run before the presenter's BindData, which reads BtnEnter and starts writing through the
// other handles. The names have to match those given in MiniGameItemViewTemplate.
void MiniGameItemView::BindParts() {
    engine::GameObject& root = gameObject();
    ImgTitle = UIFind::Component<engine::Image>(root, "ImgTitle");
    ImgReview = UIFind::Component<engine::Image>(root, "ImgReview");
    ImgGrade = UIFind::Component<engine::Image>(root, "ImgGrade");
    TxtTime = UIFind::Component<engine::Text>(root, "TxtTime");
    TxtAttempts = UIFind::Component<engine::Text>(root, "TxtAttempts");
    TxtBestTime = UIFind::Component<engine::Text>(root, "TxtBestTime");
    TxtTimeValue = UIFind::Component<engine::Text>(root, "TxtTimeValue");
    TxtAttemptsValue = UIFind::Component<engine::Text>(root, "TxtAttemptsValue");
    TxtBestTimeValue = UIFind::Component<engine::Text>(root, "TxtBestTimeValue");
    TxtTimeUnlock = UIFind::Component<engine::Text>(root, "TxtTimeUnlock");
    ImgLocked = UIFind::Component<engine::Image>(root, "ImgLocked");
    LockTime = UIFind::Named(root, "LockTime");
    LockCoin = UIFind::Named(root, "LockCoin");
    TxtUnlockCoinValue = UIFind::Component<engine::Text>(root, "TxtUnlockCoinValue");
    TxtCoinValue = UIFind::Component<engine::Text>(root, "TxtCoinValue");
    BtnEnter = UIFind::Component<engine::Button>(root, "BtnEnter");
    Detail = UIFind::Named(root, "Detail");
    Locked = UIFind::Named(root, "Locked");
    UnlockByAds = UIFind::Named(root, "UnlockByAds");
    UnlockByCoin = UIFind::Named(root, "UnlockByCoin");
    NotPlay = UIFind::Named(root, "NotPlay");
    EffectUnlock = UIFind::Named(root, "EffectUnlock");
    NoticeMoney = UIFind::Component<engine::CanvasGroup>(root, "NoticeMoney");
}

MiniGameItemPresenter::MiniGameItemPresenter(std::shared_ptr<framework::IViewTemplates> templates,
                                             std::shared_ptr<framework::IGameAssets> gameAssets,
                                             std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
                                             std::shared_ptr<framework::LocalizationService> localization,
                                             std::shared_ptr<framework::ILogService> log,
                                             std::shared_ptr<MiniGameBlueprint> blueprint,
                                             std::shared_ptr<LocalDataHandleService> localData,
                                             std::shared_ptr<framework::SignalBus> signalBus,
                                             std::shared_ptr<IAdServices> adServices)
    : BaseUIItemPresenter(std::move(templates)), gameAssets_(std::move(gameAssets)),
      loadImageHelper_(std::move(loadImageHelper)), localization_(std::move(localization)), log_(std::move(log)),
      blueprint_(std::move(blueprint)), localData_(std::move(localData)), signalBus_(std::move(signalBus)),
      adServices_(std::move(adServices)) {}

// The unlock routine calls members of this object and the notice tween's completion writes
// noticeTween_, so both are ended before the members go away.
MiniGameItemPresenter::~MiniGameItemPresenter() {
    unlock_.stop();
    noticeTween_.kill();
    RemoveSignal();
}

void MiniGameItemPresenter::BindData(const MiniGameItemModel& model) {
    // Stored before SetUpDisplay starts, because that takes the row from model_.
    model_ = model;
    SetUpDisplay().forget();
    MiniGameItemView* view = View();
    const MiniGameRecord& record = blueprint_->GetDataById(view->Index);
    type = EnumHelper::StringToEnum<MiniGameType>(record.Type);
    enterClick_.disconnect();
    if (auto* button = view->BtnEnter.get()) {
        enterClick_ = button->onClick.subscribe([this] { OnEnter(); });
    }
    timeToUnlock = model_.MiniGameRecord.TimeToUnlock;
    // A cell bound again without RemoveSignal keeps its one subscription.
    subscribed_ = signalBus_->TrySubscribe<&MiniGameItemPresenter::OnTimeUnlock>(this) || subscribed_;
}

// Can be called repeatedly: the flag allows one unsubscribe per subscription, and a later BindData
// connects everything again.
void MiniGameItemPresenter::RemoveSignal() {
    if (subscribed_) {
        signalBus_->TryUnsubscribe<&MiniGameItemPresenter::OnTimeUnlock>(this);
        subscribed_ = false;
    }
    enterClick_.disconnect();
}

engine::Task<void> MiniGameItemPresenter::SetUpDisplay() {
    // The pictures may load over frames: the cell lives until they are in.
    auto self = shared_from_this();
    engine::Weak<MiniGameItemView> view = View();
    // A copy, so that a new BindData replacing model_ during the loads cannot mix two rows in one
    // pass.
    const MiniGameRecord record = model_.MiniGameRecord;
    CellShow(view->EffectUnlock, false);
    if (auto* button = view->BtnEnter.get()) {
        button->interactable = true;
    }
    // The locked face uses the same picture as the review image; the template gives ImgLocked a
    // dark colour to set it apart.
    const std::string locked = co_await loadImageHelper_->LoadLocalSprite(record.ImgReview);
    const std::string title = co_await loadImageHelper_->LoadLocalSprite(record.ImgTitle);
    const std::string review = co_await loadImageHelper_->LoadLocalSprite(record.ImgReview);
    if (!view) {
        co_return;
    }
    if (auto* image = view->ImgLocked.get()) {
        image->spriteKey = locked;
    }
    if (auto* image = view->ImgTitle.get()) {
        image->spriteKey = title;
    }
    if (auto* image = view->ImgReview.get()) {
        image->spriteKey = review;
    }
    // Without a saved entry the pictures are set but the faces keep the state they had.
    auto saved = localData_->GetMiniGameDataById(view->Index);
    if (!saved) {
        co_return;
    }
    // Played implies unlocked, so exactly one of Detail, NotPlay and Locked shows: unlocked with 0
    // attempts gives NotPlay, with 3 attempts Detail.
    view->IsPlayed = saved->Unlocked && saved->MiniGameAttempts != 0;
    view->IsLocked = !saved->Unlocked;
    CellShow(view->UnlockByCoin, view->IsLocked && record.Price > 0);
    CellShow(view->UnlockByAds, view->IsLocked && record.Price <= 0);
    CellShow(view->Detail, view->IsPlayed && !view->IsLocked);
    CellShow(view->NotPlay, !view->IsLocked && !view->IsPlayed);
    CellShow(view->Locked, view->IsLocked);
    // At most one of these two is active. Price 500 with TimeToUnlock 0 shows LockCoin, Price 0
    // with TimeToUnlock 300 shows LockTime; if both values are positive, or neither is, both stay
    // hidden.
    CellShow(view->LockCoin, record.TimeToUnlock <= 0 && record.Price > 0);
    CellShow(view->LockTime, record.TimeToUnlock > 0 && record.Price <= 0);
    CellSetText(view->TxtCoinValue, std::to_string(record.Price));
    if (view->IsPlayed) {
        ShowRecord(record, *saved);
    }
}

void MiniGameItemPresenter::ShowRecord(const MiniGameRecord& record, const MiniGameData& saved) {
    MiniGameItemView* view = View();
    CellSetText(view->TxtTimeValue, StringUtils::FormatTime(record.Time));
    CellSetText(view->TxtAttemptsValue, std::to_string(saved.MiniGameAttempts));
    CellSetText(view->TxtBestTimeValue, StringUtils::FormatTime(saved.MiniGameBestTime));
    ShowGrade(record, saved).forget();
    // A result short of the target does not count as a best time, so the value written above is
    // replaced. The same test gives the F grade in CellGradeSprite.
    if (saved.MiniGameBestProgress < record.ProgressTarget) {
        CellSetText(view->TxtBestTimeValue, "00:00");
    }
}

// Hides the grade when no key applies; otherwise shows it at once and sets the sprite when it has
// loaded. Both parameters are read only before the co_await.
engine::Task<void> MiniGameItemPresenter::ShowGrade(const MiniGameRecord& record, const MiniGameData& saved) {
    auto self = shared_from_this();
    engine::Weak<MiniGameItemView> view = View();
    const std::string key = CellGradeSprite(record, saved);
    engine::Weak<engine::GameObject> grade = view->ImgGrade ? &view->ImgGrade->gameObject() : nullptr;
    CellShow(grade, !key.empty());
    if (key.empty()) {
        co_return;
    }
    const std::string sprite = co_await loadImageHelper_->LoadLocalSprite(key);
    if (auto* image = view ? view->ImgGrade.get() : nullptr) {
        image->spriteKey = sprite;
    }
}

void MiniGameItemPresenter::OnEnter() {
    MiniGameItemView* view = View();
    if (!view) {
        return;
    }
    const MiniGameRecord& record = model_.MiniGameRecord;
    if (localData_->CheckMiniGameUnlocked(view->Index)) {
        Play();
        return;
    }
    // An ad takes precedence over coins: a locked row with AdsCount 1 and Price 500 shows the ad
    // and spends nothing. With both at 0 a press does nothing.
    if (record.AdsCount > 0) {
        engine::Weak<MiniGameItemView> weakView = view;
        adServices_->ShowRewardedAd(AdPlacement, [this, weakView] {
            if (weakView && View() == weakView.get()) {
                StartUnlock();
            }
        });
        return;
    }
    if (record.Price > 0) {
        // A balance equal to the price is enough: 500 coins buy a row priced 500 and leave 0.
        if (localData_->CurrentCoin() < record.Price) {
            ShowNotEnough();
            return;
        }
        localData_->SetCurrentCoin(std::int64_t{localData_->CurrentCoin()} - record.Price);
        StartUnlock();
        GameAnalytics::LogEventWithParameterAsync("coin_usage", {{"coins_spent", std::int64_t{record.Price}}});
    }
}

void MiniGameItemPresenter::Play() {
    signalBus_->Fire(StartTransitionMiniGame{type, {}});
    if (MiniGameItemView* view = View(); view && view->OnPlayClick) {
        // A copy: the handler returns this cell to the pool, which clears the view's handler.
        auto handler = view->OnPlayClick;
        // Nothing may use this presenter after the call: the list's OnPlay releases its cells and
        // drops its shared pointers to their presenters.
        handler();
    }
}

void MiniGameItemPresenter::ShowNotEnough() {
    auto* group = View()->NoticeMoney.get();
    if (!group) {
        return;
    }
    // A repeated press restarts the fade from 0 instead of leaving two tweens to drive the same
    // alpha.
    noticeTween_.kill();
    group->alpha = 0.0f;
    engine::Weak<engine::CanvasGroup> weak(group);
    // The fade-out takes over noticeTween_, so a later kill reaches whichever half is running.
    noticeTween_ = engine::tweenAlpha(*group, 1.0f, 0.5).onComplete([this, weak] {
        if (auto* g = weak.get()) {
            noticeTween_ = engine::tweenAlpha(*g, 0.0f, 0.5);
        }
    });
}

void MiniGameItemPresenter::StartUnlock() {
    MiniGameItemView* view = View();
    if (!view) {
        return;
    }
    unlock_.stop();
    auto sequence = [this](engine::CancellationToken token) { return UnlockSequence(token); };
    // The view's lifetime token ties the waits to the view, while unlock_ lets the destructor or a
    // newer start stop the routine.
    unlock_ = engine::startRoutine(view->gameObject().engine().scheduler(), sequence, view->lifetimeToken());
}

engine::Task<void> MiniGameItemPresenter::UnlockSequence(engine::CancellationToken token) {
    engine::Weak<MiniGameItemView> view = View();
    view->IsLocked = false;
    // Recorded before the first wait, so stopping the effect midway does not lose the unlock. With
    // IsLocked already cleared, OnTimeUnlock ignores further signals.
    localData_->UnlockMiniGame(view->Index);
    CellShow(view->LockCoin, false);
    if (auto* button = view->BtnEnter.get()) {
        button->interactable = false;
    }
    // Counted from the start, the effect appears after 0.25 s, the sound plays at 1 s and the
    // effect ends at 3 s. The button stays disabled until then.
    co_await engine::delay(0.25, token);
    CellShow(view->EffectUnlock, true);
    co_await engine::delay(0.75, token);
    if (view) {
        PlayUiSound(view->gameObject().engine(), UnlockSound);
    }
    co_await engine::delay(2.0, token);
    if (!view) {
        co_return;
    }
    CellShow(view->EffectUnlock, false);
    if (auto* button = view->BtnEnter.get()) {
        button->interactable = true;
    }
    // Reads the saved data again, which replaces the locked face with the one for an unlocked
    // game.
    SetUpDisplay().forget();
}

void MiniGameItemPresenter::OnTimeUnlock(const MiniGameTimeUnlock& signal) {
    MiniGameItemView* view = View();
    if (!view || !view->IsLocked || model_.MiniGameRecord.TimeToUnlock <= 0) {
        return;
    }
    // With timeToUnlock 300, a signal of 120 leaves 180 on display. A signal of 310 gives -10,
    // which shows as 0 and starts the unlock.
    const std::int32_t left = timeToUnlock - signal.Time;
    currentTime = std::max(0, left);
    CellSetText(view->TxtTimeUnlock, StringUtils::FormatTime(static_cast<float>(currentTime)));
    if (left <= 0) {
        StartUnlock();
    }
}

} // namespace game
