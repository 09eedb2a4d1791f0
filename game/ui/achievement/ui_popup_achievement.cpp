/*
 * Drives the achievement list popup and the notice that reports an achievement. For the list,
 * BindData starts InitAchievements, which loads the cell template, spawns a pooled cell for each
 * blueprint record, wires its buttons and arranges a late scroll to the achievement picked by the
 * service; OnClose hands the cells back to the pool. The notice fills its toast and closes itself
 * after a chain of tweens. Much of this runs after a wait, so callbacks and coroutines hold either
 * a shared pointer to the presenter or a weak one that they test before touching it.
 */
#include "game/ui/achievement/ui_popup_achievement.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/achievement/scroll_view_focus_functions.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/stacked_list.h"

#include <fmt/format.h>
#include <string>

namespace game {

namespace {

// A spawned cell is a copy of the template: its parts are taken from its own children, by name.
void BindCellParts(AchievementItemView& cell) {
    engine::GameObject& root = cell.gameObject();
    cell.AchievementImageNotCompletedIconBackground =
        UIFind::Component<engine::Image>(root, "AchievementImageNotCompletedIconBackground");
    cell.AchievementImageNotCompletedBackground =
        UIFind::Component<engine::Image>(root, "AchievementImageNotCompletedBackground");
    cell.AchievementImage = UIFind::Component<engine::Image>(root, "AchievementImage");
    cell.AchievementImageNotCompleted = UIFind::Component<engine::Image>(root, "AchievementImageNotCompleted");
    cell.ImgMissionDone = UIFind::Component<engine::Image>(root, "ImgMissionDone");
    cell.ImgMissionProgression = UIFind::Component<engine::Image>(root, "ImgMissionProgression");
    cell.TxtAchievementName = UIFind::Component<engine::Text>(root, "TxtAchievementName");
    cell.TxtAchievementDetail = UIFind::Component<engine::Text>(root, "TxtAchievementDetail");
    // The same children as the two plain texts above: each carries a Text and a BaseLocalizedText,
    // and the cell needs both.
    cell.TxtNameCompletedLocalized = UIFind::Component<framework::BaseLocalizedText>(root, "TxtAchievementName");
    cell.TxtDetailCompletedLocalized = UIFind::Component<framework::BaseLocalizedText>(root, "TxtAchievementDetail");
    cell.BtnClaim = UIFind::Component<engine::Button>(root, "BtnClaim");
    cell.BtnSkip = UIFind::Component<engine::Button>(root, "BtnSkip");
}

} // namespace

// The names are those given by UIPopupAchievementViewTemplate. The code using these parts tests
// them for null first.
void UIPopupAchievementView::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(achievementsParent, root, "Content");
    UIFind::Fill(btnClose, root, "BtnClose");
    UIFind::Fill(txtCompletion, root, "TxtCompletion");
    UIFind::Fill(scrollRect, root, "ScrollView");
    UIFind::Fill(Rect, root, "Rect");
}

UIPopupAchievementPresenter::UIPopupAchievementPresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<AchievementHandleService> achievements,
    std::shared_ptr<AchievementBlueprint> blueprint, std::shared_ptr<framework::IDependencyContainer> container,
    std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<IAdServices> adServices)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), gameAssets_(std::move(gameAssets)),
      achievements_(std::move(achievements)), blueprint_(std::move(blueprint)), container_(std::move(container)),
      localData_(std::move(localData)), adServices_(std::move(adServices)) {}

void UIPopupAchievementPresenter::OnViewReady() {
    if (auto* close = View()->btnClose.get()) {
        closeClick_ = close->onClick.subscribe([this] { OnCloseScreen(); });
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> UIPopupAchievementPresenter::OpenViewAsync() {
    // Keeps the presenter alive until the base has finished opening, since a member coroutine
    // holds only a raw this.
    auto self = shared_from_this();
    // Started before the wait, so the panel is already at scale zero while the base opens the
    // view.
    OnOpenScreen();
    co_await BasePopupPresenter::OpenViewAsync();
}

void UIPopupAchievementPresenter::OnOpenScreen() {
    ScalePanel(0.0f, 1.0f, engine::Ease::OutBack, nullptr);
}

engine::Task<void> UIPopupAchievementPresenter::BindData(std::shared_ptr<UIPopupAchievementModel>) {
    // Has to be known before the cells are built, because InitAchievements compares each record
    // with it.
    lastItemSnap = achievements_->GetAchievementNearestHasDone();
    // Not awaited: the popup opens and shows its count while the cells may still be loading.
    InitAchievements().forget();
    RefreshCompletion();
    co_return;
}

void UIPopupAchievementPresenter::RefreshCompletion() {
    if (auto* text = View()->txtCompletion.get()) {
        text->text = fmt::format("{0}/{1}", achievements_->GetTotalAchievementsCompleted(), blueprint_->Count());
    }
}

engine::Task<void> UIPopupAchievementPresenter::InitAchievements() {
    auto self = shared_from_this();
    // Stamps this run. If the popup is opened again during the load, the counter goes from 1 to 2,
    // and the first run, still holding 1, leaves without building a second set of cells.
    const unsigned opening = ++opening_;
    engine::Weak<UIPopupAchievementView> view = View();
    // Has to start empty, as the number of cells in it serves as the row index below.
    view->achievements.clear();
    listAchievements.clear();
    cellClicks_.clear();
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // Closed or opened again while the template loaded: that opening builds the cells.
    if (!view || !templateRoot || opening != opening_) {
        co_return;
    }
    engine::GameObject* parent = view->achievementsParent ? &view->achievementsParent->gameObject() : nullptr;
    for (const auto& [id, listed] : *blueprint_) {
        engine::GameObject* spawned =
            framework::ObjectPoolExtensions::Spawn(templateRoot, parent, engine::Vector3(0.0f));
        auto* cell = spawned ? spawned->getComponent<AchievementItemView>() : nullptr;
        // A record whose cell could not be spawned is left out. It leaves no hole in the list,
        // because rows are counted by the cells placed.
        if (!cell) {
            continue;
        }
        BindCellParts(*cell);
        const AchievementRecord& row = blueprint_->GetDataById(id);
        auto presenter = container_->Instantiate<AchievementItemPresenter>();
        // A pooled cell can come back with the transform of an earlier use, so it is reset before
        // PlaceCell lays it out.
        spawned->transform().setLocalScale(engine::Vector3(1.0f));
        spawned->transform().setLocalPosition(engine::Vector3(0.0f));
        // Read before the cell is added to the list: the first cell gets row 0, the second row 1.
        PlaceCell(*spawned, view->achievements.size());
        presenter->SetView(cell);
        // This list owns the cell presenters while the popup is open; the skip handler holds its
        // presenter only weakly.
        listAchievements.push_back(presenter);
        view->achievements.emplace_back(cell);
        cell->Index = row.Id;
        const std::int32_t index = cell->Index;
        std::weak_ptr<AchievementItemPresenter> weakCell = presenter;
        if (auto* skip = cell->BtnSkip.get()) {
            cellClicks_.push_back(skip->onClick.subscribe([this, index, weakCell] {
                if (auto alive = weakCell.lock()) {
                    HandleSkipAd(index, alive);
                }
            }));
        }
        if (auto* claim = cell->BtnClaim.get()) {
            cellClicks_.push_back(
                claim->onClick.subscribe([this, index] { achievements_->RewardAchievementById(index); }));
        }
        presenter->BindData(AchievementModel{row});
        // Wired again after the list's own claim handler, so the payment runs first and the cell's mark after it.
        presenter->OnViewReady();
        // Only the record chosen in BindData sets the scroll off; when none matches, the list
        // stays at its start.
        if (row.Id == lastItemSnap) {
            view->CurrentSnap = spawned->getComponent<engine::RectTransform>();
            ScrollLater(opening).forget();
        }
    }
}

void UIPopupAchievementPresenter::PlaceCell(engine::GameObject& cell, std::size_t index) {
    // The view may be missing, in which case the cell is stacked without a content to size.
    UIPopupAchievementView* view = View();
    StackListCell(cell, index, UIPopupAchievementView::CellHeight, UIPopupAchievementView::CellSpacing,
                  view ? view->achievementsParent.get() : nullptr);
}

engine::Task<void> UIPopupAchievementPresenter::ScrollLater(unsigned opening) {
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    co_await engine::delay(ScrollDelaySeconds, engine::TimeKind::Unscaled);
    // The lock comes first because the other two tests read members of this presenter, which may
    // have gone during the delay. A popup opened again or no longer in the Opened state is not
    // scrolled.
    if (weak.lock() && opening == opening_ && GetScreenStatus() == framework::ScreenStatus::Opened) {
        ScrollToNearest();
    }
}

void UIPopupAchievementPresenter::ScrollToNearest() {
    if (UIPopupAchievementView* view = View()) {
        // The view's lifetime token goes along, so the scroll is tied to the view and not to this
        // call.
        ScrollViewFocusFunctions::FocusOnItemRoutine(view->scrollRect, view->CurrentSnap, ScrollSpeed,
                                                     view->lifetimeToken())
            .forget();
    }
    // One scroll for each binding: the choice is dropped here and made anew by BindData.
    lastItemSnap = 0;
}

void UIPopupAchievementPresenter::HandleSkipAd(std::int32_t id, std::shared_ptr<AchievementItemPresenter> cell) {
    // The ad can outlast the popup, so its callback holds both presenters weakly and does nothing
    // once this one is gone. Capturing the shared cell instead would keep it alive for as long as
    // the ad runs.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    std::weak_ptr<AchievementItemPresenter> weakCell = cell;
    adServices_->ShowRewardedAd("reward_skip_achievement_" + std::to_string(id), [this, weak, weakCell, id] {
        if (!weak.lock()) {
            return;
        }
        // Progress is recorded first and the cell's own presenter told afterwards, so the cell
        // reacts to an achievement already completed.
        OnSkipAchievement(id);
        if (auto alive = weakCell.lock()) {
            alive->OnSkipAchievement();
        }
    });
}

void UIPopupAchievementPresenter::OnSkipAchievement(std::int32_t id) {
    const AchievementRecord& row = blueprint_->GetDataById(id);
    // Skipping means filling the progress up: with a goal of 50 it is set to 50, whatever it was
    // before.
    achievements_->SetAchievementProgress(row.Id, row.Goal);
    // RefreshCompletion uses the view without a test of its own, so the test has to be made here.
    if (View()) {
        RefreshCompletion();
    }
    GameAnalytics::LogEventWithParameterAsync("achievement_ads", {{"achievement_ads_id", std::int64_t{id}}});
}

void UIPopupAchievementPresenter::OnCloseScreen() {
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    // The real closing waits for the shrinking to end, and the weak pointer covers a presenter
    // released in the meantime. The signal below goes out at once, without waiting for either.
    ScalePanel(1.0f, 0.0f, engine::Ease::InBack, [this, weak] {
        if (weak.lock()) {
            OnClose();
        }
    });
    GetSignalBus().Fire<TriggerInter>();
}

void UIPopupAchievementPresenter::OnClose() {
    // The click subscriptions go before the cells, so a cell does not return to the pool with this
    // popup's handlers still held.
    cellClicks_.clear();
    // The presenters are needed to reach the cell views, so their list is cleared only after the
    // recycling; CloseView comes last, when no pooled cell is left in use here.
    for (const auto& cell : listAchievements) {
        if (AchievementItemView* view = cell->View()) {
            framework::ObjectPoolExtensions::Recycle(*view);
        }
    }
    listAchievements.clear();
    if (UIPopupAchievementView* view = View()) {
        view->achievements.clear();
    }
    CloseView();
}

// The list opens and closes with the game running or stopped: its panel scales on unscaled time.
void UIPopupAchievementPresenter::ScalePanel(float from, float to, engine::Ease ease, std::function<void()> done) {
    // Stops a scaling still under way, so that opening and closing do not both write the panel's
    // scale.
    panelTween_.kill();
    UIPopupAchievementView* view = View();
    engine::RectTransform* rect = view ? view->Rect.get() : nullptr;
    if (!rect) {
        // Without a panel there is no tween to finish, so the callback runs at once; otherwise
        // OnCloseScreen would never reach OnClose.
        if (done) {
            done();
        }
        return;
    }
    rect->transform().setLocalScale(engine::Vector3(from));
    panelTween_ = engine::tweenLocalScale(rect->transform(), to, PanelSeconds).setEase(ease).setUnscaledTime();
    if (done) {
        panelTween_.onComplete(std::move(done));
    }
}

void UIPopupAchievementNoticeView::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(txtAchievementName, root, "TxtAchievementName");
    UIFind::Fill(txtNameLocalized, root, "TxtAchievementName");
    UIFind::Fill(imgAchievementIcon, root, "ImgAchievementIcon");
    UIFind::Fill(txtReward, root, "TxtReward");
    // The toast object serves twice: its canvas group is faded and its rect is scaled.
    UIFind::Fill(canvasGroup, root, "Toast");
    UIFind::Fill(content, root, "Toast");
}

UIPopupAchievementNoticePresenter::UIPopupAchievementNoticePresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::LocalizationService> localization,
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), localization_(std::move(localization)),
      loadImageHelper_(std::move(loadImageHelper)) {}

engine::Task<void> UIPopupAchievementNoticePresenter::BindData(std::shared_ptr<AchievementNoticeModel> model) {
    UIPopupAchievementNoticeView* view = View();
    const AchievementRecord& row = model->record;
    if (auto* name = view->txtAchievementName.get()) {
        // Without a localization service the raw key is shown instead of a translation.
        name->text = localization_ ? localization_->GetTextWithKey(row.QuestName) : row.QuestName;
    }
    if (auto* localized = view->txtNameLocalized.get()) {
        localized->SetTextWithLocalization(row.QuestName);
    }
    if (auto* reward = view->txtReward.get()) {
        reward->text = std::string(RewardPrefix) + std::to_string(row.Reward);
    }
    // Not awaited, so the toast appears at once and the icon follows when its sprite has loaded.
    LoadIcon(row.ImgIcon).forget();
    ActivenessHandler();
    co_return;
}

// Takes the key by value: the call is detached and can outlast the model whose record the key came
// from.
engine::Task<void> UIPopupAchievementNoticePresenter::LoadIcon(std::string key) {
    auto self = shared_from_this();
    if (!loadImageHelper_) {
        co_return;
    }
    const std::string sprite = co_await loadImageHelper_->LoadLocalSprite(key);
    // The view is fetched again after the wait, because it may have been closed while the sprite
    // loaded.
    if (UIPopupAchievementNoticeView* view = View(); view && view->imgAchievementIcon) {
        view->imgAchievementIcon->spriteKey = sprite;
    }
}

// Bounced in for 0.5 s, held 1.5 s (a scale from one to one), faded out in 1 s, then closed; on game time.
void UIPopupAchievementNoticePresenter::ActivenessHandler() {
    // All three stages are stopped, since a notice bound again may interrupt any of them and an
    // old fade would go on hiding the new text.
    tweenEnable.kill();
    tweenDisable.kill();
    tweenFade_.kill();
    UIPopupAchievementNoticeView* view = View();
    engine::RectTransform* content = view->content.get();
    engine::CanvasGroup* group = view->canvasGroup.get();
    if (!content || !group) {
        return;
    }
    // Put back by hand, as an earlier run leaves the scale at one and the alpha at zero.
    content->transform().setLocalScale(engine::Vector3(0.0f));
    group->alpha = 1.0f;
    engine::Weak<engine::RectTransform> weakContent = content;
    engine::Weak<engine::CanvasGroup> weakGroup = group;
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    tweenEnable = engine::tweenLocalScale(content->transform(), 1.0f, 0.5).setEase(engine::Ease::OutBounce);
    // Each stage is created only when the one before it completes, 0.5 + 1.5 + 1 = 3 s in all.
    // Every callback tests the presenter first, and the parts it is about to animate, because the
    // notice can be gone between two stages.
    tweenEnable.onComplete([this, weak, weakContent, weakGroup] {
        if (!weak.lock() || !weakContent) {
            return;
        }
        tweenDisable = engine::tweenLocalScale(weakContent->transform(), 1.0f, 1.5).setEase(engine::Ease::InBounce);
        tweenDisable.onComplete([this, weak, weakGroup] {
            if (!weak.lock() || !weakGroup) {
                return;
            }
            tweenFade_ = engine::tweenAlpha(*weakGroup, 0.0f, 1.0).setEase(engine::Ease::Linear);
            tweenFade_.onComplete([this, weak] {
                if (weak.lock()) {
                    CloseView();
                }
            });
        });
    });
}

} // namespace game
