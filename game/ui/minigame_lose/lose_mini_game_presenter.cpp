/*
 * Shows the result of a lost mini-game and takes the player back. CreatedHook collects the view's
 * parts by name, OnViewReady wires the back button, and BindData writes the labels, starts the
 * title load, logs the analytics event and asks for an interstitial ad. A tap on the button ends
 * in OnBack, which fires two signals before it closes the popup. gameType, set early in BindData,
 * is the id behind the table record, the best time and the logged event.
 */
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"

#include "engine/scene/game_object.h"
#include "game/shell/ads/game_analytics.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/string_utils.h"

#include <string>

namespace game {

void UIPopupLoseMiniGame::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    engine::GameObject& root = gameObject();
    UIFind::Fill(ImgTitle, root, "ImgTitle");
    UIFind::Fill(TxtProgressValue, root, "TxtProgressValue");
    UIFind::Fill(TxtFinishTimeValue, root, "TxtFinishTimeValue");
    UIFind::Fill(TxtBestTimeValue, root, "TxtBestTimeValue");
    UIFind::Fill(BtnBack, root, "BtnBack");
}

LoseMiniGamePresenter::LoseMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                             std::shared_ptr<framework::ILogService> logService,
                                             std::shared_ptr<MiniGameBlueprint> blueprint,
                                             std::shared_ptr<framework::LoadImageHelper> loadImage,
                                             std::shared_ptr<LocalDataHandleService> local,
                                             std::shared_ptr<IAdServices> adServices)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), blueprint_(std::move(blueprint)),
      loadImage_(std::move(loadImage)), local(std::move(local)), adServices_(std::move(adServices)) {}

void LoseMiniGamePresenter::OnViewReady() {
    if (auto* back = View()->BtnBack.get()) {
        backClick_ = back->onClick.subscribe([this] { OnBack(); });
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> LoseMiniGamePresenter::LoadTitle(std::string key) {
    // Holds the presenter until the load is done, because BindData forgets this task;
    // shared_from_this needs the presenter to be owned by a shared_ptr.
    auto self = shared_from_this();
    engine::Weak<UIPopupLoseMiniGame> view = View();
    const std::string sprite = co_await loadImage_->LoadLocalSprite(key);
    // The popup can be destroyed while the sprite loads, so the weak view is tested after the
    // wait.
    if (auto* image = view ? view->ImgTitle.get() : nullptr) {
        image->spriteKey = sprite;
    }
}

engine::Task<void> LoseMiniGamePresenter::BindData(std::shared_ptr<PopupLoseMiniGameModel> model) {
    // A null model is replaced by a default-built one, so the lines below need no null test on it.
    const PopupLoseMiniGameModel result = model ? *model : PopupLoseMiniGameModel{};
    gameType = result.GameType;
    UIPopupLoseMiniGame* view = View();
    const MiniGameRecord& record = blueprint_->GetDataById(static_cast<int>(gameType));
    LoadTitle(record.ImgTitle).forget();
    if (auto* t = view->TxtProgressValue.get()) {
        // Only the player's own count sits inside the red tag; the slash and the target keep the
        // label's colour.
        t->text = "<color=red>" + std::to_string(result.ProgressValue) + "</color>/" +
                  std::to_string(record.ProgressTarget);
    }
    if (auto* t = view->TxtFinishTimeValue.get()) {
        t->text = StringUtils::FormatTime(result.TimeValue);
    }
    if (auto* t = view->TxtBestTimeValue.get()) {
        t->text = StringUtils::FormatTime(local->GetBestTimeById(static_cast<int>(gameType)));
    }
    GameAnalytics::LogEventWithParameterAsync(
        "minigame_complete", {{"minigame_complete_rank_id", LossRank},
                              {"minigame_complete_minigame_id", std::int64_t{static_cast<int>(gameType)}},
                              {"minigame_complete_time_taken", double{result.TimeValue}}});
    adServices_->ShowInterstitial(Placement, nullptr);
    // The body never waits, so the raw view pointer is not held across a suspension; this
    // statement is what makes the method a coroutine.
    co_return;
}

void LoseMiniGamePresenter::OnBack() {
    // One way back per open: a second tap while the popup closes would return the player twice.
    if (GetScreenStatus() != framework::ScreenStatus::Opened) {
        return;
    }
    // PlayMiniGamePresenter listens for this signal too: it closes its display if that is still
    // open and resets it for the next play.
    GetSignalBus().Fire(OnEndMiniGameSignal{false});
    GetSignalBus().Fire(CompleteMiniGame{});
    CloseView();
}

} // namespace game
