/*
 * Declares the lost mini-game popup in three parts: the model with the result, the view with weak
 * references to its labels and button, and the presenter that joins them. The view fills its
 * references in CreatedHook, and the presenter reads them through View() and tests each for null
 * before use. The presenter shares ownership of the services it is given.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/ui/widgets/ui_popup_base_view.h"

#include <memory>

namespace game {

// The same fields as the win popup's model.
struct PopupLoseMiniGameModel : PopupWinMiniGameModel {
    using PopupWinMiniGameModel::PopupWinMiniGameModel;
};

class UIPopupLoseMiniGame : public UIPopupBaseView {
public:
    // Weak, because the scene owns the parts; a name not found in the layout leaves its reference
    // for the presenter to test.
    engine::Weak<engine::Image> ImgTitle;
    engine::Weak<engine::Text> TxtProgressValue;
    engine::Weak<engine::Text> TxtFinishTimeValue;
    engine::Weak<engine::Text> TxtBestTimeValue;
    engine::Weak<engine::Button> BtnBack;

protected:
    void CreatedHook() override;
};

// The lost mini-game: how far the player got, and the way back to the restaurant.
class LoseMiniGamePresenter : public framework::BasePopupPresenter<UIPopupLoseMiniGame, PopupLoseMiniGameModel> {
public:
    POPUP_INFO("UIPopupLoseMiniGame", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, MiniGameBlueprint,
                                             framework::LoadImageHelper, LocalDataHandleService, IAdServices>;

    static constexpr const char* Placement = "UIPopupLoseMiniGame";
    // A 64-bit integer, the same width to which BindData brings the mini-game id in the analytics
    // event.
    static constexpr std::int64_t LossRank = static_cast<std::int64_t>(MiniGameGrade::FGrade);

    LoseMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                          std::shared_ptr<framework::ILogService> logService,
                          std::shared_ptr<MiniGameBlueprint> blueprint,
                          std::shared_ptr<framework::LoadImageHelper> loadImage,
                          std::shared_ptr<LocalDataHandleService> local, std::shared_ptr<IAdServices> adServices);

    using BasePopupPresenter::BindData;
    // The using-declaration above keeps the base's other BindData overloads visible, which this
    // override would otherwise hide.
    engine::Task<void> BindData(std::shared_ptr<PopupLoseMiniGameModel> model) override;
    void OnBack();

protected:
    void OnViewReady() override;

private:
    // Takes the key by value, so that the coroutine owns its text while it waits.
    engine::Task<void> LoadTitle(std::string key);

    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<framework::LoadImageHelper> loadImage_;
    std::shared_ptr<LocalDataHandleService> local;
    std::shared_ptr<IAdServices> adServices_;
    // Stays None until BindData runs, which sets it anew for each result.
    MiniGameType gameType = MiniGameType::None;
    engine::Connection backClick_;
};

} // namespace game
