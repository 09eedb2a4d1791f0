/*
 * Fills the mini-game list popup with pooled cells and hands them back when it closes. BindData
 * releases old cells and starts FillList, which loads the cell template, spawns a cell per
 * available table row and gives each its own presenter. A cell's play handler leads to OnPlay,
 * which releases the cells at once, while OnClose waits for the closing animation. The counter
 * opening_ ties this delayed work to the opening that started it.
 */
#include "game/ui/minigame_list/mini_game_presenter.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/stacked_list.h"

namespace game {

void UIPopupMiniGame::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    UIFind::Fill(BtnClose, gameObject(), "BtnClose");
    UIFind::Fill(Content, gameObject(), "Content");
}

MiniGamePresenter::MiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                     std::shared_ptr<framework::ILogService> logService,
                                     std::shared_ptr<framework::IGameAssets> gameAssets,
                                     std::shared_ptr<MiniGameBlueprint> blueprint,
                                     std::shared_ptr<framework::IDependencyContainer> container)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), gameAssets_(std::move(gameAssets)),
      blueprint_(std::move(blueprint)), container_(std::move(container)) {}

// Only the subscriptions are dropped here; returning cells to the pool is left to ReleaseCells.
MiniGamePresenter::~MiniGamePresenter() {
    for (auto& cell : listMiniGameItems) {
        cell->RemoveSignal();
    }
}

void MiniGamePresenter::OnViewReady() {
    if (auto* close = View()->BtnClose.get()) {
        closeClick_ = close->onClick.subscribe([this] { OnClose(); });
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> MiniGamePresenter::BindData() {
    // Cells of an earlier opening closed some other way (all screens closed at once) let go here at the latest.
    ReleaseCells();
    // Not awaited, so the popup opens without waiting for its cells. The raised number marks work
    // of earlier openings as outdated.
    FillList(++opening_).forget();
    co_return;
}

engine::Task<void> MiniGamePresenter::FillList(unsigned opening) {
    auto self = shared_from_this();
    engine::Weak<UIPopupMiniGame> view = View();
    view->ListMiniGameItems.clear();
    listMiniGameItems.clear();
    cellTemplate_ = gameAssets_->LoadAssetAsync<engine::ObjectTemplate>(CellTemplate, true, "");
    co_await cellTemplate_;
    auto loaded = cellTemplate_.result();
    engine::GameObject* templateRoot = loaded ? loaded->root() : nullptr;
    // The load may outlast the popup or a reopening: a fill started as opening 1 stops here once
    // opening 2 has begun, so the list is not filled twice.
    if (!view || !templateRoot || opening != opening_) {
        co_return;
    }
    engine::GameObject* parent = view->Content ? &view->Content->gameObject() : nullptr;
    for (const auto& [id, record] : *blueprint_) {
        if (!record.IsAvailable) {
            continue;
        }
        engine::GameObject* spawned = framework::ObjectPoolExtensions::Spawn(templateRoot, parent);
        auto* cell = spawned ? spawned->getComponent<MiniGameItemView>() : nullptr;
        if (!cell) {
            continue;
        }
        // Parts and Index come first, because the presenter's BindData further down reads both.
        cell->BindParts();
        cell->Index = record.Id;
        spawned->transform().setLocalScale(engine::Vector3(1.0f));
        spawned->transform().setLocalPosition(engine::Vector3(0.0f));
        // The list's size before the cell is added serves as its position, so the first gets 0 and
        // skipped rows leave no gap.
        PlaceCell(*spawned, view->ListMiniGameItems.size());
        auto presenter = container_->Instantiate<MiniGameItemPresenter>();
        presenter->SetView(cell);
        listMiniGameItems.push_back(presenter);
        view->ListMiniGameItems.emplace_back(cell);
        cell->OnPlayClick = [this] { OnPlay(); };
        presenter->BindData(MiniGameItemModel{record});
    }
}

void MiniGamePresenter::PlaceCell(engine::GameObject& cell, std::size_t index) {
    UIPopupMiniGame* view = View();
    StackListCell(cell, index, UIPopupMiniGame::CellHeight, UIPopupMiniGame::CellSpacing,
                  view ? view->Content.get() : nullptr);
}

void MiniGamePresenter::ReleaseCells() {
    for (auto& cell : listMiniGameItems) {
        cell->RemoveSignal();
        if (MiniGameItemView* view = cell->View()) {
            // Cleared before recycling, since the handler captures this presenter and the pooled
            // cell may outlive it.
            view->OnPlayClick = nullptr;
            framework::ObjectPoolExtensions::Recycle(view->gameObject());
        }
    }
    listMiniGameItems.clear();
    if (UIPopupMiniGame* view = View()) {
        view->ListMiniGameItems.clear();
    }
}

void MiniGamePresenter::OnPlay() {
    View()->gameObject().engine().setTimeScale(1.0);
    CloseView();
    // Released without waiting for a closing animation. This runs inside a cell's own click, which
    // is why Play calls a copy of the handler.
    ReleaseCells();
}

void MiniGamePresenter::OnClose() {
    GetSignalBus().Fire(TriggerInter{});
    View()->gameObject().engine().setTimeScale(1.0);
    CloseView();
    // The cells stay visible while the popup animates out; without an animation the wait is 0.
    const float wait = View()->uiAnimationBase ? View()->uiAnimationBase->DurationOut : 0.0f;
    ReleaseAfter(wait).forget();
}

engine::Task<void> MiniGamePresenter::ReleaseAfter(double seconds) {
    auto self = shared_from_this();
    // Remembered before the wait: if it was 3 and the popup has been reopened as 4, the release is
    // skipped.
    const unsigned opening = opening_;
    co_await engine::delay(seconds);
    // Opened again meanwhile: that opening owns the cells now.
    if (opening == opening_) {
        ReleaseCells();
    }
}

} // namespace game
