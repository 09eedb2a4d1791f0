/*
 * Declares the win popup in three parts: the model carrying a mini-game's result, the view holding
 * handles to the widgets, and the presenter that grades the result and pays for it. The model
 * enters through BindData, the outcome is kept in the presenter's private fields, and OnClaim
 * spends it. The getters expose that outcome for reading.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/tables/food_blueprint.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/tables/mini_game_reward_blueprint.h"
#include "game/ui/widgets/ui_popup_base_view.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>

namespace game {

// A mini-game's result: its type, the units collected and the seconds its clock ran.
struct PopupWinMiniGameModel {
    // BindData uses the default values in place of a null model.
    PopupWinMiniGameModel() = default;
    PopupWinMiniGameModel(MiniGameType gameType, std::int32_t progressValue, float timeValue)
        : GameType(gameType), ProgressValue(progressValue), TimeValue(timeValue) {}
    MiniGameType GameType = MiniGameType::None;
    std::int32_t ProgressValue = 0;
    float TimeValue = 0.0f;
};

// Handles to the popup's widgets, filled by name in CreatedHook. They are weak, since the scene
// owns the widgets, so each is tested before use.
class UIPopupWinMiniGame : public UIPopupBaseView {
public:
    engine::Weak<engine::Image> ImgTitle;
    engine::Weak<engine::Text> TxtProgressValue;
    engine::Weak<engine::Text> TxtFinishTimeValue;
    engine::Weak<engine::Image> ImgGrade;
    engine::Weak<engine::Text> TxtBestTimeValue;
    engine::Weak<engine::Image> ImgReward;
    engine::Weak<engine::Text> TxtRewardExpValue;
    engine::Weak<engine::Text> TxtRewardCoinValue;
    engine::Weak<engine::Button> BtnClaim;

protected:
    void CreatedHook() override;
};

// The won mini-game: the finishing time graded A+ to C, the food and coins of that grade, paid on Claim, and the
// way back to the restaurant 1.5 s after it.
class WinMiniGamePresenter : public framework::BasePopupPresenter<UIPopupWinMiniGame, PopupWinMiniGameModel> {
public:
    POPUP_INFO("UIPopupWinMiniGame", true, true, false)
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::ILogService, LocalDataHandleService, MiniGameBlueprint,
                            framework::LoadImageHelper, FoodBlueprint, MiniGameRewardBlueprint, QuestService,
                            IAdServices>;

    static constexpr const char* Placement = "UIPopupWinMiniGame";
    // Seconds of unscaled time from the claim to the end-of-game signals and the closing.
    static constexpr double CloseDelay = 1.5;

    // The parameters stand in the same order as the types in Dependencies; change both together.
    WinMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                         std::shared_ptr<framework::ILogService> logService,
                         std::shared_ptr<LocalDataHandleService> local, std::shared_ptr<MiniGameBlueprint> blueprint,
                         std::shared_ptr<framework::LoadImageHelper> loadImage, std::shared_ptr<FoodBlueprint> foods,
                         std::shared_ptr<MiniGameRewardBlueprint> rewardBlueprint, std::shared_ptr<QuestService> quest,
                         std::shared_ptr<IAdServices> adServices);

    using BasePopupPresenter::BindData;
    // The using declaration keeps the base's BindData overloads visible, which this override would
    // otherwise hide.
    engine::Task<void> BindData(std::shared_ptr<PopupWinMiniGameModel> model) override;
    // Does nothing while the Claim button is not interactable.
    void OnClaim();

    // This and the two getters below give None and 0 until GradeTime has worked out the result,
    // and also when no grade or reward was found.
    MiniGameGrade Grade() const { return gameGrade; }
    std::int32_t CoinReward() const { return coinReward; }
    std::int32_t FoodRewardId() const { return foodRewardId; }

protected:
    void OnViewReady() override;

private:
    engine::Task<void> GradeTime(float time);
    engine::Task<void> SetSprite(engine::Weak<engine::Image> image, std::string key);

    std::shared_ptr<LocalDataHandleService> local;
    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<framework::LoadImageHelper> loadImage_;
    std::shared_ptr<FoodBlueprint> foods_;
    std::shared_ptr<MiniGameRewardBlueprint> rewardBlueprint;
    std::shared_ptr<QuestService> quest;
    std::shared_ptr<IAdServices> adServices_;
    // Kept from BindData because GradeTime reports it to analytics and quests after its waits.
    MiniGameType gameType = MiniGameType::None;
    MiniGameGrade gameGrade = MiniGameGrade::None;
    // gameGrade as a number, for the reward table lookup and the log lines.
    std::int32_t grade = 0;
    // 0 stands for no food; OnClaim then skips the food signal.
    std::int32_t foodRewardId = 0;
    std::int32_t coinReward = 0;
    engine::Connection claimClick_;
    // Kept so that a new claim can kill a close still pending before it starts its own.
    engine::Tween closeTween_;
};

} // namespace game
