/*
 * Tests the achievement service from counted progress to the paid reward. Progress arrives as
 * signals on the bus, as an amount for a type, or as a value set by id; at the goal the record is
 * marked done and a notice signal goes out. A claim then pays coins through the saved-data facade
 * and opens a popup, both of which the tests record. The ids 2, 17 and 29 are achievements, and
 * each test starts with none of them done.
 */
#include "game/shell/signals/context_signals.h"
#include "progress_fixture.h"

namespace game::testing {
namespace {

class Achievements : public ProgressFixture {
protected:
    void SetUp() override { achievementService->Initialize(); }
    void feedTap() { bus->Fire(ContextActionType::Feed); }
};

// Feed taps count toward FeedBabyRat (goal 10, reward 100): done at the goal with the notice signal and the
// event, claimed once for its coins.
TEST_F(Achievements, FeedTapsCompleteFeedBabyRatWhichPaysOnceWhenClaimed) {
    Heard<NoticeAchievementSignal> notices(bus);
    Heard<OnLocalDataChangeSignal> coins(bus);
    gameData->CurrentCoin = 100;
    // Nine taps stop one short of the goal 10. The Grab that follows is fired as the same signal
    // type, so the service has to filter by action to stay at 9.
    for (int tap = 0; tap < 9; ++tap) {
        feedTap();
    }
    bus->Fire(ContextActionType::Grab);
    EXPECT_EQ(achievementService->GetAchievementProgressValueById(2), 9);
    EXPECT_EQ(notices.count(), 0u);
    feedTap();
    const auto record = achievementService->GetAchievementDataById(2);
    EXPECT_TRUE(record->HasDone);
    ASSERT_EQ(notices.count(), 1u);
    EXPECT_TRUE(notices.seen[0].IsNotice);
    ASSERT_EQ(analytics.named("achievement_self_made").size(), 1u);
    EXPECT_EQ(analytics.named("achievement_self_made")[0].parameters,
              (GameAnalytics::Parameters{{"achievement_self_made_id", std::int64_t{2}}}));
    EXPECT_TRUE(achievementService->HasItemCanClaim());
    EXPECT_EQ(achievementService->GetAchievementNearestHasDone(), 2);

    feedTap(); // done: counting stops
    EXPECT_EQ(record->AchievementProgress, 10);
    EXPECT_EQ(notices.count(), 1u);

    // 100 coins plus the reward of 100 make 200, and the one coin signal carries the difference,
    // not the new balance.
    achievementService->RewardAchievementById(2);
    EXPECT_EQ(localData->CurrentCoin(), 200);
    ASSERT_EQ(coins.count(), 1u);
    EXPECT_EQ(coins.seen[0].AdditionalValue, 100);
    EXPECT_EQ(popups->achievementNotices, (std::vector<int>{2}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "achievementKey assigned is: achievement_feed_baby_rat_name\n"
                                                      "reward added is: 100\n"
                                                      "current coin after adding reward is: 200"));
    EXPECT_FALSE(achievementService->HasItemCanClaim());
    EXPECT_EQ(achievementService->GetAchievementNearestHasDone(), 0);

    achievementService->RewardAchievementById(2); // a second claim
    EXPECT_EQ(localData->CurrentCoin(), 200);
    EXPECT_EQ(coins.count(), 1u);
    EXPECT_EQ(popups->achievementNotices.size(), 1u);
    EXPECT_EQ(achievementService->GetTotalAchievementsCompleted(), 1);
}

TEST_F(Achievements, AClaimOfAnUnfinishedAchievementPaysNothing) {
    achievementService->IncreaseAchievementProgressByType(AchievementType::FeedBabyRat, 3);
    achievementService->RewardAchievementById(2);
    EXPECT_EQ(localData->CurrentCoin(), 0);
    EXPECT_TRUE(popups->achievementNotices.empty());
}

TEST_F(Achievements, SkippingByAdFinishesOnceAndLaterProgressOnlyOverwrites) {
    Heard<NoticeAchievementSignal> notices(bus);
    achievementService->SetAchievementProgress(2, 4);
    EXPECT_EQ(notices.count(), 0u);
    achievementService->SetAchievementProgress(2, 10);
    EXPECT_TRUE(achievementService->GetAchievementDataById(2)->HasDone);
    EXPECT_EQ(notices.count(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, " has been achieved with progress 10 and goal 10"));
    // Feed taps stop counting at the goal, but a value set by id is still written after it: 10
    // falls to 3, and no second notice goes out.
    achievementService->SetAchievementProgress(2, 3);
    EXPECT_EQ(achievementService->GetAchievementProgressValueById(2), 3);
    EXPECT_EQ(notices.count(), 1u);
    EXPECT_TRUE(analytics.named("achievement_self_made").empty());
}

TEST_F(Achievements, ATypeWithoutATableRowIsLoggedAndDoesNotStopItsCaller) {
    // The service holds this same table object, so emptying it takes the row away under a running
    // service. The tap is still counted, but with no goal to compare against the record cannot
    // become done.
    achievementTable->CleanUp();
    EXPECT_NO_THROW(feedTap());
    EXPECT_EQ(achievementService->GetAchievementProgressValueById(2), 1);
    EXPECT_FALSE(achievementService->GetAchievementDataById(2)->HasDone);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Blueprint AchievementBlueprint doesn't contain Id 2"));
}

TEST_F(Achievements, DecorUnlocksCountTowardTwoItemsOnceTwoAreOpenAndAllOnceEveryRowIs) {
    // One open decor leaves the progress at 0; the door is the second open item and finishes 17,
    // so items are summed across kinds.
    localData->UnlockDecorByCoin(1);
    EXPECT_EQ(achievementService->GetAchievementProgressValueById(17), 0);
    localData->UnlockDoorByCoin(1);
    EXPECT_TRUE(achievementService->GetAchievementDataById(17)->HasDone);
    EXPECT_FALSE(achievementService->GetAchievementDataById(29)->HasDone);
    // Decors 1 to 12 with doors and walls 1 to 4 make 20 items. Decor 1 and door 1 are opened a
    // second time on the way.
    for (int id = 1; id <= 12; ++id) {
        localData->UnlockDecorByCoin(id);
    }
    for (int id = 1; id <= 4; ++id) {
        localData->UnlockDoorByCoin(id);
        localData->UnlockWallByCoin(id);
    }
    EXPECT_TRUE(achievementService->GetAchievementDataById(29)->HasDone);
}

} // namespace
} // namespace game::testing
