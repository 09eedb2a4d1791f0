/*
 * Takes a won mini-game from its result to the payout. BindData fills the texts and starts
 * GradeTime, which turns the finishing time into a grade and leaves the food and coins of that
 * grade in foodRewardId and coinReward. OnClaim pays from those two fields, then closes the popup
 * after a delay. Sprite loads suspend the coroutines, so widgets are held by weak handles and
 * looked up again after each wait.
 */
#include "game/ui/minigame_win/win_mini_game_presenter.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "game/shell/ads/game_analytics.h"
#include "game/ui/ui_find.h"
#include "game/ui/widgets/string_utils.h"

#include <string>

namespace game {

namespace {
// One step of the grading scale: the slowest time in seconds that still earns the grade, and the
// sprite keys shown for it.
struct WinGradeRow {
    float upTo; // inclusive
    MiniGameGrade grade;
    const char* gradeSprite;
    const char* rewardSprite;
};
// Limits must stay in ascending order, because GradeTime takes the first row that fits: 60.0 s is
// A+, 60.5 s is A, and 121 s fits no row. The reward sprite is set here while the food paid comes
// from the reward table, so a changed reward needs both edited.
constexpr WinGradeRow kWinGrades[] = {
    {60.0f, MiniGameGrade::APlusGrade, "a_plus_grade", "rw_ham_icon"},
    {80.0f, MiniGameGrade::AGrade, "a_grade", "rw_beef_icon"},
    {100.0f, MiniGameGrade::BGrade, "b_grade", "rw_pizza_icon"},
    {120.0f, MiniGameGrade::CGrade, "c_grade", "rw_cheese_icon"},
};
} // namespace

// The strings must match the object names UIPopupWinMiniGameTemplate gives its children; renaming
// one there means renaming it here.
void UIPopupWinMiniGame::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    engine::GameObject& root = gameObject();
    UIFind::Fill(ImgTitle, root, "ImgTitle");
    UIFind::Fill(TxtProgressValue, root, "TxtProgressValue");
    UIFind::Fill(TxtFinishTimeValue, root, "TxtFinishTimeValue");
    UIFind::Fill(ImgGrade, root, "ImgGrade");
    UIFind::Fill(TxtBestTimeValue, root, "TxtBestTimeValue");
    UIFind::Fill(ImgReward, root, "ImgReward");
    UIFind::Fill(TxtRewardExpValue, root, "TxtRewardExpValue");
    UIFind::Fill(TxtRewardCoinValue, root, "TxtRewardCoinValue");
    UIFind::Fill(BtnClaim, root, "BtnClaim");
}

// In local, rewardBlueprint and quest the parameter has the member's name. Code added to the body
// would see the moved-from parameter, so it must write this-> to reach the member.
WinMiniGamePresenter::WinMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                           std::shared_ptr<framework::ILogService> logService,
                                           std::shared_ptr<LocalDataHandleService> local,
                                           std::shared_ptr<MiniGameBlueprint> blueprint,
                                           std::shared_ptr<framework::LoadImageHelper> loadImage,
                                           std::shared_ptr<FoodBlueprint> foods,
                                           std::shared_ptr<MiniGameRewardBlueprint> rewardBlueprint,
                                           std::shared_ptr<QuestService> quest, std::shared_ptr<IAdServices> adServices)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), local(std::move(local)),
      blueprint_(std::move(blueprint)), loadImage_(std::move(loadImage)), foods_(std::move(foods)),
      rewardBlueprint(std::move(rewardBlueprint)), quest(std::move(quest)), adServices_(std::move(adServices)) {}

// Connects the button once per view, not per BindData, so that binding again does not add a second
// payout to one tap.
void WinMiniGamePresenter::OnViewReady() {
    if (auto* claim = View()->BtnClaim.get()) {
        claimClick_ = claim->onClick.subscribe([this] { OnClaim(); });
    }
    BasePopupPresenter::OnViewReady();
}

// The key is taken by value because the coroutine frame must own it across the load; callers pass
// strings that would be gone by then. An image destroyed meanwhile is skipped.
engine::Task<void> WinMiniGamePresenter::SetSprite(engine::Weak<engine::Image> image, std::string key) {
    // BindData forgets this task, so the coroutine itself has to keep the presenter alive until
    // the load returns.
    auto self = shared_from_this();
    const std::string sprite = co_await loadImage_->LoadLocalSprite(key);
    if (auto* target = image.get()) {
        target->spriteKey = sprite;
    }
}

engine::Task<void> WinMiniGamePresenter::BindData(std::shared_ptr<PopupWinMiniGameModel> model) {
    // A null model counts as game type None with 0 units and 0 s, so the lines below need no null
    // checks.
    const PopupWinMiniGameModel result = model ? *model : PopupWinMiniGameModel{};
    gameType = result.GameType;
    UIPopupWinMiniGame* view = View();
    const MiniGameRecord& record = blueprint_->GetDataById(static_cast<int>(gameType));
    SetSprite(view->ImgTitle, record.ImgTitle).forget();
    if (auto* t = view->TxtProgressValue.get()) {
        // Collected over target: 12 units of a target of 20 read "12/20".
        t->text = std::to_string(result.ProgressValue) + "/" + std::to_string(record.ProgressTarget);
    }
    if (auto* t = view->TxtFinishTimeValue.get()) {
        t->text = StringUtils::FormatTime(result.TimeValue);
    }
    if (auto* t = view->TxtBestTimeValue.get()) {
        // The best time is only read here. A new record has to be stored before the popup is
        // bound, or the old one is shown.
        t->text = StringUtils::FormatTime(local->GetBestTimeById(static_cast<int>(gameType)));
    }
    GradeTime(result.TimeValue).forget();
    if (auto* claim = view->BtnClaim.get()) {
        // Switched on again at each bind, since OnClaim switches it off after paying.
        claim->interactable = true;
    }
    adServices_->ShowInterstitial(Placement, nullptr);
    co_return;
}

// Grades the time, then looks up what the grade pays. For 75 s the 60 s row fails and the 80 s row
// fits, giving AGrade with the sprites a_grade and rw_beef_icon; the number of that grade then
// finds the reward row, and its food id finds the food.
engine::Task<void> WinMiniGamePresenter::GradeTime(float time) {
    auto self = shared_from_this();
    engine::Weak<UIPopupWinMiniGame> view = View();
    // Cleared first so that a second bind cannot keep the previous reward. A time over 120 s
    // leaves these values as they are, with the grade sprites untouched.
    gameGrade = MiniGameGrade::None;
    grade = 0;
    foodRewardId = 0;
    coinReward = 0;
    for (const WinGradeRow& row : kWinGrades) {
        if (time <= row.upTo) {
            gameGrade = row.grade;
            // The same grade as a number, which is the key of the reward table.
            grade = static_cast<std::int32_t>(row.grade);
            // Named first: g++ 12 destroys a temporary made by ?: inside a co_await twice.
            engine::Weak<engine::Image> gradeImage;
            engine::Weak<engine::Image> rewardImage;
            if (view) {
                gradeImage = view->ImgGrade;
                rewardImage = view->ImgReward;
            }
            // Holding row across the waits is fine because it refers to the static table, not to a
            // local.
            co_await SetSprite(gradeImage, row.gradeSprite);
            co_await SetSprite(rewardImage, row.rewardSprite);
            // Without the break a 50 s run would go on to fit the 80, 100 and 120 s rows too, and
            // end as a C.
            break;
        }
    }
    // A grade without a reward row, or a reward naming no food, pays nothing rather than stopping the popup:
    // its Claim must still take the player back to the restaurant.
    const FoodRecord* food = nullptr;
    if (const MiniGameRewardRecord* reward = rewardBlueprint->Find(grade)) {
        food = foods_->Find(reward->RewardFoodValue);
        if (food) {
            // Both are set together, so coins are never kept for a reward whose food is unknown.
            foodRewardId = reward->RewardFoodValue;
            coinReward = reward->RewardCoinValue;
        } else {
            engine::log::error("WinMiniGamePresenter: the reward of grade " + std::to_string(grade) +
                               " names no food " + std::to_string(reward->RewardFoodValue));
        }
    } else {
        engine::log::error("WinMiniGamePresenter: no reward row for grade " + std::to_string(grade));
    }
    if (view) {
        if (auto* t = view->TxtRewardExpValue.get()) {
            t->text = "Exp:" + std::to_string(food ? food->Exp : 0);
        }
        if (auto* t = view->TxtRewardCoinValue.get()) {
            t->text = std::to_string(coinReward);
        }
    }
    // Outside the view check: a popup closed during the sprite loads still has its game logged and
    // counted for quests.
    GameAnalytics::LogEventWithParameterAsync(
        "minigame_complete", {{"minigame_complete_rank_id", std::int64_t{static_cast<int>(gameGrade)}},
                              {"minigame_complete_minigame_id", std::int64_t{static_cast<int>(gameType)}},
                              {"minigame_complete_time_taken", double{time}}});
    quest->PlayMiniGame(gameType, gameGrade);
}

// Pays the food and coins GradeTime left behind and schedules the way out. The button's
// interactable flag is the guard against paying twice.
void WinMiniGamePresenter::OnClaim() {
    auto* claim = View()->BtnClaim.get();
    if (claim && !claim->interactable) {
        return;
    }
    // Id 0 means no food, and then no food signal is fired.
    if (const FoodRecord* food = foodRewardId != 0 ? foods_->Find(foodRewardId) : nullptr) {
        GetSignalBus().Fire(GetFoodRewardInfoSignal{food->Source});
    }
    // Widened before adding, so the sum is made in 64 bits: 2,000,000,000 + 500,000,000 would not
    // fit in 32.
    local->SetCurrentCoin(std::int64_t{local->CurrentCoin()} + coinReward);
    if (claim) {
        // Switched off before the delay starts; otherwise taps during the 1.5 s would each pay
        // again.
        claim->interactable = false;
    }
    // The callback holds a weak pointer so that the waiting tween does not prolong the presenter's
    // life; this is used only after the lock succeeds.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    closeTween_.kill();
    closeTween_ = View()->gameObject().engine().tweens().delayedCall(CloseDelay, [this, weak] {
        if (!weak.lock()) {
            return;
        }
        // Both signals go out before CloseView, while the presenter is still open.
        GetSignalBus().Fire(OnEndMiniGameSignal{true});
        GetSignalBus().Fire(CompleteMiniGame{});
        CloseView();
    });
    // Real time, so the popup closes even when game time is slowed or stopped.
    closeTween_.setUnscaledTime(true);
}

} // namespace game
