/*
 * Checks how the level-up popup pays its pending reward, singly or doubled by an ad, and what else
 * a claim sets off. Each test prepares coins, tutorial flags and the current rat child, then opens
 * the popup with a reward and taps a claim button. The outcome is read from the balance, the
 * reward still pending, the logged events and the popups left open.
 */
#include "game/progress/progress_fixture.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/notice/ui_popup_notice.h"
#include "game/world/world_signals.h"
#include "screens_fixture.h"

namespace game::testing {
namespace {

class LevelUpPopup : public ScreensFixture {
protected:
    // The reward is stored before the popup opens, because the popup takes it from the game data
    // and gets no amount of its own.
    void open(std::int32_t reward) {
        gameData->CurrentRatReward = reward;
        run([&] { manager->OpenScreen<UIPopupLevelUpPresenter>(true, true).forget(); });
        seconds(1.0);
        ASSERT_TRUE(opened<UIPopupLevelUp>());
    }
    // A rat child at level `level`; the shipped table gives each child its rows.
    void levelledUp(std::int32_t id, std::int32_t level) {
        auto rat = std::make_shared<RatChildData>();
        rat->Id = id;
        rat->Level = level;
        localData->SetCurrentRatChild(rat);
    }
    // Asks the progression service for the limit, so the highest-level test keeps working when the
    // table gains rows.
    std::int32_t maxLevel(std::int32_t id) { return scope->Resolve<IRatProgressionService>()->GetMaxLevel(id); }
};

TEST_F(LevelUpPopup, AClaimPaysThePendingRewardOnceAndCloses) {
    gameData->CurrentCoin = 100;
    levelledUp(1, 2);
    Heard<NextStepTutorial> steps(bus);
    open(40);
    EXPECT_EQ(text("TxtRewardValue"), "+40");
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), 140);
    // Clearing the pending reward is what keeps the same 40 coins from being paid again.
    EXPECT_EQ(localData->CurrentRatReward(), 0);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupLevelUp>());
    // Before the decor lesson every claim leads the tutorial on.
    EXPECT_EQ(steps.count(), 1u);
    EXPECT_EQ(analytics.named("tut_tap_btn_claim").size(), 1u);
    EXPECT_FALSE(opened<UIPopupNotice>()) << "the rat child is not at its highest level";
}

TEST_F(LevelUpPopup, TheDoubledClaimPaysTwiceAfterAWatchedAdAndLogsTheAmountOnTheTap) {
    gameData->CurrentCoin = 100;
    // With both tutorial flags set, a claim must neither send the next tutorial step nor log the
    // tutorial's tap event.
    tutorial->TutorialDecor = true;
    tutorial->TutorialCompleted = true;
    levelledUp(1, 2);
    Heard<NextStepTutorial> steps(bus);
    open(40);
    ASSERT_TRUE(tap("BtnClaimX2"));
    EXPECT_EQ(ads->asked, std::vector<std::string>{"reward_claimx2_levelup"});
    // Twice the reward of 40 on top of 100 gives 180, and the logged amount is the doubled 80.
    EXPECT_EQ(localData->CurrentCoin(), 180);
    EXPECT_EQ(localData->CurrentRatReward(), 0);
    const auto sent = analytics.named("claimx2_levelup");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters, (std::vector<services::AnalyticsParameter>{{"x2_coin_amount", std::int64_t{80}}}));
    EXPECT_TRUE(analytics.named("tut_tap_btn_claimx2").empty());
    EXPECT_EQ(steps.count(), 0u);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupLevelUp>());
}

TEST_F(LevelUpPopup, AnAdNotWatchedChangesNothingAndThePlainClaimStillPays) {
    gameData->CurrentCoin = 100;
    levelledUp(1, 2);
    ads->watch = false;
    open(40);
    ASSERT_TRUE(tap("BtnClaimX2"));
    EXPECT_EQ(analytics.named("claimx2_levelup").size(), 1u) << "logged on the tap, whatever the ad does";
    EXPECT_EQ(analytics.named("tut_tap_btn_claimx2").size(), 1u);
    EXPECT_EQ(localData->CurrentCoin(), 100);
    // The reward must stay pending and the popup open after an unwatched ad, or the plain claim
    // below would have nothing left to pay.
    EXPECT_EQ(localData->CurrentRatReward(), 40);
    seconds(0.5);
    ASSERT_TRUE(opened<UIPopupLevelUp>());
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), 140);
}

TEST_F(LevelUpPopup, AClaimForARatChildAtItsHighestLevelAlsoSaysSoAndStillPays) {
    // Puts the child exactly at its limit, so the claim pays 25 and also opens the notice.
    levelledUp(2, maxLevel(2));
    open(25);
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), 25);
    seconds(0.5);
    ASSERT_TRUE(opened<UIPopupNotice>());
    EXPECT_TRUE(visible("CanvasMaxLevel"));
}

TEST_F(LevelUpPopup, AClaimWithNoRatChildLevelledYetPaysWithoutTheHighestLevelCheck) {
    // No rat child is set here, so the claim has to cope without one. With a reward of 0 the
    // balance stays at 0, and the popup still closes.
    open(0);
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), 0);
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupLevelUp>());
}

} // namespace
} // namespace game::testing
