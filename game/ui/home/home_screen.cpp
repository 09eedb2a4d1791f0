/*
 * Runs the home screen: a row of game mode cells, the coin total, and the play and settings
 * buttons. Each opening starts BuildCells, which loads the cell template, spawns one cell per
 * shown table row and pops them in one after another; the play button appears when the last has
 * landed. A tap on a cell reaches OnSelectMode, which moves the highlight, saves the current mode
 * and decides whether play can be pressed. Play closes the screen before it changes the game
 * state.
 */
#include "game/ui/home/home_screen.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/shell/state/gameplay_states.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/ui/ui_find.h"

#include <algorithm>

namespace game {

void ModeItem::BindParts() {
    engine::GameObject& root = gameObject();
    ImgMode = UIFind::Component<engine::Image>(root, "ImgMode");
    ModeSelected = UIFind::Named(root, "ModeSelected");
    BtnSelect = UIFind::Component<engine::Button>(root, "BtnSelect");
    GoLocked = UIFind::Named(root, "GoLocked");
    TxtModeName = UIFind::Component<engine::Text>(root, "TxtModeName");
    TxtModeComingSoon = UIFind::Component<engine::Text>(root, "TxtModeComingSoon");
    ModeTitle = UIFind::Named(root, "ModeTitle");
    Rect = root.getComponent<engine::RectTransform>();
}

ModeItemPresenter::ModeItemPresenter(std::shared_ptr<framework::IViewTemplates> gameAssets,
                                     std::shared_ptr<framework::LoadImageHelper> loadImageHelper)
    : BaseUIItemPresenter(std::move(gameAssets)), loadImageHelper_(std::move(loadImageHelper)) {}

// Fills the cell from its table row. The view must be set before, as without one this returns at
// once. Parts missing from the cell are skipped.
void ModeItemPresenter::BindData(const ModeItemModel& model) {
    ModeItem* view = View();
    if (!view) {
        return;
    }
    const GameModeRecord& row = model.ModeRecord;
    if (view->GoLocked) {
        view->GoLocked->setActive(!row.ModeAvailable);
    }
    if (view->ModeTitle) {
        view->ModeTitle->setActive(row.ModeAvailable);
    }
    if (view->TxtModeName) {
        view->TxtModeName->text = row.ModeName;
    }
    // One action per cell: a pooled cell bound again drops the action of its earlier binding.
    select_.disconnect();
    if (view->BtnSelect) {
        // The handler copies the id and the action, since the model it is bound from may be a
        // temporary that is gone by the time of the click.
        const std::int32_t id = row.ModeID;
        auto action = model.OnSelectModeAction;
        select_ = view->BtnSelect->onClick.subscribe([action, id] {
            if (action) {
                action(id);
            }
        });
    }
    if (view->ModeSelected) {
        view->ModeSelected->setActive(false);
    }
    // Not waited for: the cell is usable at once and its picture follows when loaded.
    LoadImage(row.ModeImg).forget();
}

// Takes the key by value, because the coroutine can outlive the row it came from. The view is held
// weakly and tested after the wait, as the cell may be gone by then.
engine::Task<void> ModeItemPresenter::LoadImage(std::string key) {
    engine::Weak<ModeItem> view = View();
    if (!loadImageHelper_) {
        co_return;
    }
    const std::string sprite = co_await loadImageHelper_->LoadLocalSprite(key);
    if (view && view->ImgMode) {
        view->ImgMode->spriteKey = sprite;
    }
}

void ModeItemPresenter::OnSelected() {
    ModeItem* view = View();
    if (!view) {
        return;
    }
    if (view->ModeSelected) {
        view->ModeSelected->setActive(true);
    }
    // Ends the running scale first, so that quick taps between cells do not leave two tweens
    // pulling at the same scale.
    scaleTween_.kill();
    scaleTween_ =
        engine::tweenLocalScale(view->transform(), SelectedScale, SelectSeconds).setEase(engine::Ease::OutBack);
}

void ModeItemPresenter::OnDeselected() {
    ModeItem* view = View();
    if (!view) {
        return;
    }
    if (view->ModeSelected) {
        view->ModeSelected->setActive(false);
    }
    scaleTween_.kill();
    scaleTween_ = engine::tweenLocalScale(view->transform(), RestingScale, SelectSeconds).setEase(engine::Ease::InBack);
}

void HomeScreenView::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(playBtn, root, "playBtn");
    UIFind::Fill(settingBtn, root, "settingBtn");
    UIFind::Fill(shopBtn, root, "shopBtn");
    UIFind::Fill(Content, root, "Content");
    UIFind::Fill(CoinTxt, root, "CoinTxt");
}

HomeScreenPresenter::HomeScreenPresenter(std::shared_ptr<framework::IGameAssets> gameAssets,
                                         std::shared_ptr<framework::SignalBus> bus,
                                         std::shared_ptr<GameStateMachine> stateMachine,
                                         std::shared_ptr<framework::IScreenManager> screenManager,
                                         std::shared_ptr<GameModeBlueprint> gameModeBlueprint,
                                         std::shared_ptr<framework::IDependencyContainer> container,
                                         std::shared_ptr<LocalDataHandleService> localData)
    : BaseScreenPresenter(std::move(bus), nullptr), gameAssets_(std::move(gameAssets)),
      stateMachine_(std::move(stateMachine)), screenManager_(std::move(screenManager)),
      gameModeBlueprint_(std::move(gameModeBlueprint)), container_(std::move(container)),
      localData_(std::move(localData)) {}

// Covers the case where the presenter goes without OnViewDestroyed having run; otherwise the flag
// is already cleared.
HomeScreenPresenter::~HomeScreenPresenter() {
    if (subscribed_) {
        GetSignalBus().TryUnsubscribe<&HomeScreenPresenter::OnCoinChanged>(this);
    }
}

void HomeScreenPresenter::OnViewReady() {
    // The old value is kept with "or", so a try that does not subscribe anew cannot clear the flag
    // of a subscription that still stands.
    subscribed_ = GetSignalBus().TrySubscribe<&HomeScreenPresenter::OnCoinChanged>(this) || subscribed_;
    BaseScreenPresenter::OnViewReady();
    HomeScreenView* view = View();
    // Skips a button the view lacks, and keeps each connection in clicks_.
    auto wire = [this](engine::Weak<engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) {
            clicks_.push_back(b->onClick.subscribe(std::move(action)));
        }
    };
    wire(view->playBtn, [this] { OnClickPlay(); });
    wire(view->settingBtn, [this] { OnClickSetting(); });
    wire(view->shopBtn, [] {});
    // Hidden until BuildCells shows it after the cells have popped in, so play cannot be pressed
    // before the modes are on screen.
    if (view->playBtn) {
        view->playBtn->gameObject().setActive(false);
    }
    if (view->CoinTxt) {
        view->CoinTxt->text = std::to_string(localData_->CurrentCoin());
    }
    framework::AudioPool::Instant(view->gameObject().engine()).PlayBackgroundMusic("BGM_Restaurant");
    localData_->CheckToInitModeData();
}

void HomeScreenPresenter::OnViewDestroyed() {
    BaseScreenPresenter::OnViewDestroyed();
    if (subscribed_) {
        GetSignalBus().Unsubscribe<&HomeScreenPresenter::OnCoinChanged>(this);
        subscribed_ = false;
    }
}

void HomeScreenPresenter::OnCoinChanged(const OnLocalDataChangeSignal& signal) {
    HomeScreenView* view = View();
    if (signal.LocalCurrencyType == LocalCurrencyType::Coin && view && view->CoinTxt) {
        view->CoinTxt->text = std::to_string(localData_->CurrentCoin());
    }
}

// Starts the cells without waiting, so the opening is not held up by the template load and the
// animation. The play button's state can be set right away, even while it is hidden.
engine::Task<void> HomeScreenPresenter::BindData(std::shared_ptr<GamePlayScreenModel>) {
    BuildCells().forget();
    CheckPlayButton();
    co_return;
}

// Rebuilds the row of cells in three stages: load the template, spawn the cells at zero scale,
// then pop them in. Between the stages the screen may be closed or reopened, so the view and the
// opening number are tested again after each wait.
engine::Task<void> HomeScreenPresenter::BuildCells() {
    // Keeps the presenter alive through the waits.
    auto self = shared_from_this();
    // Numbers this run. If opening 1 is still waiting when the screen is opened again, opening_
    // becomes 2, and the first run finds 1 != 2 and stops.
    const unsigned opening = ++opening_;
    engine::Weak<HomeScreenView> view = View();
    // Stops the pop-in of an earlier opening, including its last step, which would show the play
    // button too soon.
    for (auto& tween : popIn_) {
        tween.kill();
    }
    popIn_.clear();
    listMode.clear();
    view->ListMode.clear();
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // Closed, or opened again while the template loaded: the later opening builds the cells.
    if (!view || !templateRoot || opening != opening_ || !view->Content) {
        co_return;
    }
    engine::GameObject* parent = &view->Content->gameObject();
    for (const auto& [id, row] : *gameModeBlueprint_) {
        if (!row.IsShow) {
            continue;
        }
        engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(templateRoot, parent);
        auto* cell = spawned ? spawned->getComponent<ModeItem>() : nullptr;
        if (!cell) {
            continue;
        }
        cell->BindParts();
        auto presenter = container_->Instantiate<ModeItemPresenter>();
        // Invisible from the start, so the cell does not flash at full size before its pop-in.
        spawned->transform().setLocalScale(engine::Vector3(0.0f));
        if (cell->Rect) {
            // In a row about the middle; each cell scales about its centre.
            const auto shown = static_cast<float>(std::count_if(gameModeBlueprint_->begin(), gameModeBlueprint_->end(),
                                                                [](const auto& entry) { return entry.second.IsShow; }));
            const float step = cell->Rect->sizeDelta.x + CellSpacing;
            cell->Rect->anchorMin = cell->Rect->anchorMax = {0.5f, 0.5f};
            cell->Rect->pivot = {0.5f, 0.5f};
            // The list's size is this cell's place in the row, so the cell must be added to it
            // only afterwards. With three shown cells the factors are -1, 0 and 1 steps; with two,
            // -0.5 and 0.5.
            cell->Rect->anchoredPosition = {(static_cast<float>(view->ListMode.size()) - (shown - 1.0f) / 2.0f) * step,
                                            0.0f};
            const engine::Vector2 at = cell->Rect->anchoredPosition;
            spawned->transform().setLocalPosition({at.x, at.y, 0.0f});
        }
        presenter->SetView(cell);
        cell->Index = row.ModeID;
        presenter->BindData(ModeItemModel{row, [this](std::int32_t mode) { OnSelectMode(mode); }});
        // Presenters and transforms are added in pairs, so both lists keep the same order.
        listMode.push_back(presenter);
        view->ListMode.emplace_back(&spawned->transform());
    }
    co_await engine::delay(PopInDelaySeconds);
    if (!view || opening != opening_) {
        co_return;
    }
    // With no cells there is no last tween to show the play button, so it is shown here.
    if (view->ListMode.empty()) {
        if (view->playBtn) {
            view->playBtn->gameObject().setActive(true);
        }
        co_return;
    }
    for (std::size_t i = 0; i < view->ListMode.size(); ++i) {
        engine::Transform* cell = view->ListMode[i].get();
        if (!cell) {
            continue;
        }
        cell->setLocalScale(engine::Vector3(0.0f));
        // Each cell starts one step later than the one before: the first at once, the third after
        // two steps.
        engine::Tween tween = engine::tweenLocalScale(*cell, ModeItemPresenter::RestingScale, PopInSeconds)
                                  .setDelay(static_cast<double>(i) * PopInStepSeconds);
        // All tweens last equally long and the last starts latest, so its end means that the whole
        // row has landed.
        if (i + 1 == view->ListMode.size()) {
            // The tween may finish after the presenter is gone. The weak pointer is tested first,
            // before anything is read through this.
            std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
            tween.onComplete([this, weak, view, opening] {
                if (!weak.lock() || !view || opening != opening_) {
                    return;
                }
                // The highlight waits until now because OnSelected scales the cell too and would
                // fight the pop-in.
                if (ModeItemPresenter* current = CellOf(localData_->CurrentMode()->ModeID)) {
                    current->OnSelected();
                }
                if (view->playBtn) {
                    view->playBtn->gameObject().setActive(true);
                }
            });
        }
        popIn_.push_back(std::move(tween));
    }
}

// Gives null for a mode without a cell, for instance a row that is not shown or a list not built
// yet; callers have to check.
ModeItemPresenter* HomeScreenPresenter::CellOf(std::int32_t modeId) const {
    for (const auto& cell : listMode) {
        if (cell->ModeIndex() == modeId) {
            return cell.get();
        }
    }
    return nullptr;
}

void HomeScreenPresenter::CheckPlayButton() {
    HomeScreenView* view = View();
    if (!view || !view->playBtn) {
        return;
    }
    const std::int32_t current = localData_->CurrentMode()->ModeID;
    // The key is tested before the row is read, so a current mode that the table lacks just leaves
    // the button disabled.
    view->playBtn->interactable =
        gameModeBlueprint_->ContainsKey(current) && gameModeBlueprint_->GetDataById(current).ModeAvailable;
}

// Moves the highlight, then the saved choice, then the play button. The old mode is read first, as
// SetCurrentMode replaces it. Tapping the current mode skips the deselect and only plays its
// selection again.
void HomeScreenPresenter::OnSelectMode(std::int32_t modeId) {
    const std::int32_t current = localData_->CurrentMode()->ModeID;
    if (modeId != current) {
        if (ModeItemPresenter* previous = CellOf(current)) {
            previous->OnDeselected();
        }
    }
    if (ModeItemPresenter* chosen = CellOf(modeId)) {
        chosen->OnSelected();
    }
    // Looks for the entry already in the saved list, so that the same object becomes current and
    // not a copy of it.
    std::shared_ptr<LocalModeData> entry;
    for (const auto& saved : localData_->ModeData()) {
        if (saved && saved->ModeID == modeId) {
            entry = saved;
            break;
        }
    }
    // A mode the saved list does not hold yet (a table row added later) is made current as a new entry, so the
    // play button still follows its row.
    if (!entry) {
        const bool available =
            gameModeBlueprint_->ContainsKey(modeId) && gameModeBlueprint_->GetDataById(modeId).ModeAvailable;
        entry = std::make_shared<LocalModeData>(LocalModeData{modeId, available});
    }
    // Must come before CheckPlayButton, which reads the current mode back from the saved data.
    localData_->SetCurrentMode(entry);
    CheckPlayButton();
}

void HomeScreenPresenter::OnClickSetting() {
    auto model = std::make_shared<PopupSettingModel>();
    model->InGame = false;
    screenManager_->OpenScreen<UIPopupSettingPresenter>(model, true, true).forget();
}

void HomeScreenPresenter::OnClickPlay() {
    engine::fireAndForget(Play());
}

engine::Task<void> HomeScreenPresenter::Play() {
    // Closing may drop the last outside reference to the presenter; this one keeps stateMachine_
    // valid after the wait.
    auto self = shared_from_this();
    // Closed first, so the screen stack does not bring the home screen back when the loading screen closes.
    co_await CloseViewAsync();
    stateMachine_->TransitionTo<GamePlayState>();
}

} // namespace game
