/*
 * Shows the reward waiting in the local data and pays it out. Both buttons end in OnClaim: the
 * plain one directly, the doubling one after a rewarded advertisement, when OnRewardGetX2 first
 * doubles the stored reward. That stored amount is the state the steps share, and it is set to
 * zero once it has been added to the coins.
 */
#include "game/ui/level_up/ui_popup_level_up.h"

#include "game/progress/notice_popups.h"
#include "game/shell/ads/game_analytics.h"
#include "game/ui/notice/ui_popup_notice.h"
#include "game/ui/ui_find.h"
#include "game/world/world_signals.h"

#include <string>

namespace game {

// Fills the references by object name, so the strings must match those in UIPopupLevelUpTemplate.
void UIPopupLevelUp::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    UIFind::Fill(TxtRewardValue, gameObject(), "TxtRewardValue");
    UIFind::Fill(BtnClaim, gameObject(), "BtnClaim");
    UIFind::Fill(BtnClaimX2, gameObject(), "BtnClaimX2");
}

UIPopupLevelUpPresenter::UIPopupLevelUpPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                 std::shared_ptr<framework::ILogService> logService,
                                                 std::shared_ptr<LocalDataHandleService> localData,
                                                 std::shared_ptr<IRatProgressionService> ratProgression,
                                                 std::shared_ptr<framework::IScreenManager> screenManager,
                                                 std::shared_ptr<IAdServices> adServices)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), localData_(std::move(localData)),
      ratProgression_(std::move(ratProgression)), screenManager_(std::move(screenManager)),
      adServices_(std::move(adServices)) {}

// A button that the view lacks is skipped, so the popup still works with the other one.
void UIPopupLevelUpPresenter::OnViewReady() {
    UIPopupLevelUp* view = View();
    if (auto* claim = view->BtnClaim.get()) {
        clicks_.push_back(claim->onClick.subscribe([this] { OnClaim(); }));
    }
    if (auto* claimX2 = view->BtnClaimX2.get()) {
        clicks_.push_back(claimX2->onClick.subscribe([this] { OnClaimX2(); }));
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> UIPopupLevelUpPresenter::BindData() {
    if (auto* text = View()->TxtRewardValue.get()) {
        // A reward of 50 reads "+50". The text is written once per binding and does not follow
        // later changes of the reward.
        text->text = "+" + std::to_string(localData_->CurrentRatReward());
    }
    co_return;
}

void UIPopupLevelUpPresenter::OnClaim() {
    // A doubled claim also ends in this method, so it moves the tutorial on just as a plain one
    // does.
    if (!localData_->tutorialData->TutorialDecor) {
        GameAnalytics::LogEventWithOneParam("tut_tap_btn_claim");
        GetSignalBus().Fire(NextStepTutorial{0.0f});
    }
    // No rat child has levelled up in this save yet (a claim of nothing): there is no highest level to announce.
    if (auto rat = localData_->CurrentRatChild(); rat && rat->Level >= ratProgression_->GetMaxLevel(rat->Id)) {
        // Nothing awaits the notice: forget() drops the task, and the payout below does not depend
        // on it.
        screenManager_
            ->OpenScreen<UIPopupNoticePresenter, PopupNoticeModel>(
                std::make_shared<PopupNoticeModel>(NoticeType::RatKidLevelMax), true, true)
            .forget();
    }
    // Adds in 64 bits, since the sum can pass the 32-bit limit: 2147483000 + 1000 = 2147484000.
    // The reward must be read here before the next line clears it, or nothing would be paid.
    localData_->SetCurrentCoin(std::int64_t{localData_->CurrentCoin()} + localData_->CurrentRatReward());
    localData_->SetCurrentRatReward(0);
    CloseView();
}

void UIPopupLevelUpPresenter::OnClaimX2() {
    // This amount is only for the analytics event. The stored reward stays as it is until the
    // advertisement grants it, so an unfinished one leaves the plain claim intact.
    const std::int64_t doubled = std::int64_t{localData_->CurrentRatReward()} * 2;
    GameAnalytics::LogEventWithParameterAsync("claimx2_levelup", {{"x2_coin_amount", doubled}});
    if (!localData_->tutorialData->TutorialCompleted) {
        GameAnalytics::LogEventWithOneParam("tut_tap_btn_claimx2");
    }
    // The advertisement may end after the popup is gone. The callback holds a bare this, so it
    // tests the weak pointer before touching any member.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    adServices_->ShowRewardedAd(AdPlacement, [this, weak] {
        if (weak.lock()) {
            OnRewardGetX2();
        }
    });
}

// Doubles the stored reward and lets OnClaim pay it: 40 becomes 80 and 80 coins are added. The
// product is capped to fit 32 bits, so 1500000000 gives 2147483647 instead of wrapping to a
// negative number.
void UIPopupLevelUpPresenter::OnRewardGetX2() {
    const std::int64_t doubled = std::int64_t{localData_->CurrentRatReward()} * 2;
    localData_->SetCurrentRatReward(static_cast<std::int32_t>(std::min<std::int64_t>(doubled, INT32_MAX)));
    OnClaim();
}

} // namespace game
