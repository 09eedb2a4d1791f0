/*
 * Drives the mini-game screens through the screen manager, with fired signals standing in for a
 * running mini-game. Saved data, coins and the ad stub's answer are set first, then a screen is
 * opened, tapped or signalled, and the result is read from the widgets, the saved data, the
 * recorded analytics and the signals heard on the bus. Screens animate, so the tests let game
 * seconds pass between steps and often check just before and just after a delay ends. Two
 * parameterised suites pin the grade limits, one on the list's cells and one on the win popup.
 */
#include "engine/ui/canvas_group.h"
#include "game/progress/progress_fixture.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/minigame_play/play_mini_game_presenter.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/shell/signals/ad_signals.h"
#include "game/world/world_signals.h"
#include "screens_fixture.h"

#include <string>

namespace game::testing {
namespace {

// The mini-game screens over the screen manager, without a world: the list and its cells, the boost offer, the
// play screen and the result popups, driven by taps and by the signals the mini-game service would send.
class MiniGameScreens : public ScreensFixture {
protected:
    // The task is forgotten rather than awaited; the 0.6 s that follow give the list time to open
    // and build its cells.
    void openList() {
        run([&] { manager->OpenScreen<MiniGamePresenter>(true, true).forget(); });
        seconds(0.6);
    }
    // Finds a cell by its Index, which holds the game type's number. The list must be open: with
    // no list, or no live cell of that type, the result is null.
    MiniGameItemView* cell(MiniGameType type) {
        auto* list = engine.scenes().findObjectOfType<UIPopupMiniGame>();
        // The conditional yields a temporary copy of the vector, which the loop keeps alive. The
        // pointer returned is to the view itself, so it does not depend on that copy.
        for (auto& weak : list ? list->ListMiniGameItems : std::vector<engine::Weak<MiniGameItemView>>{}) {
            if (weak && weak->Index == static_cast<int>(type)) {
                return weak.get();
            }
        }
        return nullptr;
    }
    static bool shownPart(const engine::Weak<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // True means that the button exists, not that the click had an effect; the click's own result
    // is dropped. Callers check what changed afterwards.
    bool press(engine::Button* button) {
        if (!button) {
            return false;
        }
        run([&] { automation.click(button->gameObject()); });
        return true;
    }
    // Hands out the shared record, so a test can write a result into it before opening the list
    // and the cells will show it.
    std::shared_ptr<MiniGameData> saved(MiniGameType type) {
        return localData->GetMiniGameDataById(static_cast<int>(type));
    }
};

// Four of the five cells are looked at, one for each state: open, locked by coins, locked by ads
// and locked by play time.
TEST_F(MiniGameScreens, TheListHasACellPerAvailableGameShowingItsLockAndHowItUnlocks) {
    openList();
    ASSERT_TRUE(opened<UIPopupMiniGame>());
    auto* list = engine.scenes().findObjectOfType<UIPopupMiniGame>();
    EXPECT_EQ(list->ListMiniGameItems.size(), 5u);
    MiniGameItemView* cheese = cell(MiniGameType::CheeseHunt);
    ASSERT_NE(cheese, nullptr);
    EXPECT_FALSE(cheese->IsLocked);
    EXPECT_TRUE(shownPart(cheese->NotPlay)) << "open and never played";
    EXPECT_FALSE(shownPart(cheese->Detail));
    EXPECT_FALSE(shownPart(cheese->Locked));
    MiniGameItemView* food = cell(MiniGameType::FoodChase);
    EXPECT_TRUE(food->IsLocked);
    EXPECT_TRUE(shownPart(food->Locked));
    EXPECT_TRUE(shownPart(food->LockCoin));
    EXPECT_TRUE(shownPart(food->UnlockByCoin));
    EXPECT_EQ(food->TxtCoinValue->text, "300");
    MiniGameItemView* rings = cell(MiniGameType::SkyRings);
    EXPECT_TRUE(shownPart(rings->UnlockByAds));
    EXPECT_FALSE(shownPart(rings->LockCoin));
    MiniGameItemView* zero = cell(MiniGameType::ZeroGravity);
    EXPECT_TRUE(shownPart(zero->LockTime));
}

// A saved best result and what the cell should make of it. The grade depends on both the time and
// the progress.
struct CellGradeCase {
    float bestTime;
    int bestProgress;
    const char* sprite; // nullptr: no grade shows
    const char* bestText;
};

class CellGrade : public MiniGameScreens, public ::testing::WithParamInterface<CellGradeCase> {};

TEST_P(CellGrade, APlayedCellShowsTheGradeOfItsBestResult) {
    const CellGradeCase c = GetParam();
    // The record is filled in before the list opens, since the cells take their texts and grade
    // from it when they are built.
    auto data = saved(MiniGameType::CheeseHunt);
    data->MiniGameAttempts = 3;
    data->MiniGameBestTime = c.bestTime;
    data->MiniGameBestProgress = c.bestProgress;
    openList();
    MiniGameItemView* cheese = cell(MiniGameType::CheeseHunt);
    ASSERT_NE(cheese, nullptr);
    EXPECT_TRUE(cheese->IsPlayed);
    EXPECT_TRUE(shownPart(cheese->Detail));
    EXPECT_EQ(cheese->TxtAttemptsValue->text, "3");
    // The same in all the cases, whatever the best time is, so this text does not come from the
    // saved result.
    EXPECT_EQ(cheese->TxtTimeValue->text, "01:00");
    EXPECT_EQ(cheese->TxtBestTimeValue->text, c.bestText);
    const bool gradeShown = cheese->ImgGrade->gameObject().activeInHierarchy();
    EXPECT_EQ(gradeShown, c.sprite != nullptr);
    if (c.sprite) {
        EXPECT_EQ(cheese->ImgGrade->spriteKey, c.sprite);
    }
}

// The limits are inclusive: 60 s still earns the top grade and 60.5 s does not, although both read
// 01:00 because the text drops the fraction. 120 s is the last time with a grade; at 121 s the
// image is hidden. With no progress, 30 s gives the lowest grade and the best time reads 00:00.
INSTANTIATE_TEST_SUITE_P(Bounds, CellGrade,
                         ::testing::Values(CellGradeCase{60.0f, 10, "a_plus_grade", "01:00"},
                                           CellGradeCase{60.5f, 10, "a_grade", "01:00"},
                                           CellGradeCase{120.0f, 10, "c_grade", "02:00"},
                                           CellGradeCase{121.0f, 10, nullptr, "02:01"},
                                           CellGradeCase{30.0f, 0, "f_grade", "00:00"}));

TEST_F(MiniGameScreens, ACoinLockedCellUnlocksOnlyWithEnoughCoinsAndThenPlays) {
    // One coin short of the price of 300, so the first press must neither take coins nor unlock
    // the cell.
    gameData->CurrentCoin = 299;
    openList();
    MiniGameItemView* food = cell(MiniGameType::FoodChase);
    ASSERT_TRUE(press(food->BtnEnter.get()));
    EXPECT_EQ(localData->CurrentCoin(), 299);
    EXPECT_TRUE(food->IsLocked);
    seconds(0.4);
    EXPECT_GT(food->NoticeMoney->alpha, 0.0f) << "the not-enough notice fades in";
    // Lets the not-enough notice run on before the next press.
    seconds(1.0);
    gameData->CurrentCoin = 300;
    ASSERT_TRUE(press(food->BtnEnter.get()));
    // The price is taken and the unlock saved during the press itself; the effect that follows is
    // for show, and the button stays disabled while it plays.
    EXPECT_EQ(localData->CurrentCoin(), 0);
    EXPECT_FALSE(food->IsLocked);
    EXPECT_TRUE(saved(MiniGameType::FoodChase)->Unlocked);
    const auto spent = analytics.named("coin_usage");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].parameters, (std::vector<services::AnalyticsParameter>{{"coins_spent", std::int64_t{300}}}));
    EXPECT_FALSE(food->BtnEnter->interactable) << "the unlock effect plays";
    seconds(0.5);
    EXPECT_TRUE(shownPart(food->EffectUnlock));
    seconds(3.0);
    EXPECT_FALSE(shownPart(food->EffectUnlock));
    EXPECT_TRUE(food->BtnEnter->interactable);
    EXPECT_TRUE(shownPart(food->NotPlay));
    // Listening starts after the unlock, so the count covers the press that plays the game.
    Heard<StartTransitionMiniGame> starts(bus);
    ASSERT_TRUE(press(food->BtnEnter.get()));
    ASSERT_EQ(starts.count(), 1u);
    EXPECT_EQ(starts.seen[0].Type, MiniGameType::FoodChase);
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupMiniGame>()) << "the play closes the list";
}

TEST_F(MiniGameScreens, AnAdLockedCellUnlocksOnOneWatchedAdAndNotOnOneCutShort) {
    openList();
    MiniGameItemView* rings = cell(MiniGameType::SkyRings);
    // The stub now answers as if the ad was cut short. The request is still recorded, but the cell
    // stays locked.
    ads->watch = false;
    ASSERT_TRUE(press(rings->BtnEnter.get()));
    EXPECT_EQ(ads->asked, std::vector<std::string>{"reward_get_minigame_unlock"});
    EXPECT_TRUE(rings->IsLocked);
    ads->watch = true;
    ASSERT_TRUE(press(rings->BtnEnter.get()));
    EXPECT_FALSE(rings->IsLocked);
    EXPECT_TRUE(saved(MiniGameType::SkyRings)->Unlocked);
}

TEST_F(MiniGameScreens, ATimeLockedCellCountsDownTheTotalPlayTimeAndUnlocksAtItsMark) {
    openList();
    MiniGameItemView* zero = cell(MiniGameType::ZeroGravity); // unlocks at 900 s of play
    // The signal carries the total play time, and the cell shows what is left: 900 - 851 = 49 s,
    // or 00:49. At 900 nothing is left and the cell unlocks.
    run([&] { bus->Fire(MiniGameTimeUnlock{851}); });
    EXPECT_EQ(zero->TxtTimeUnlock->text, "00:49");
    EXPECT_TRUE(zero->IsLocked);
    run([&] { bus->Fire(MiniGameTimeUnlock{900}); });
    EXPECT_EQ(zero->TxtTimeUnlock->text, "00:00");
    EXPECT_FALSE(zero->IsLocked);
    EXPECT_TRUE(saved(MiniGameType::ZeroGravity)->Unlocked);
    // Closing the list lets the cells go: a later tick finds none of them.
    ASSERT_TRUE(tap("BtnClose"));
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupMiniGame>());
    run([&] { bus->Fire(MiniGameTimeUnlock{901}); });
    // The closed cell's text is unchanged by the tick at 901.
    EXPECT_EQ(zero->TxtTimeUnlock->text, "00:00");
}

TEST_F(MiniGameScreens, TheListsCloseButtonAsksForTheInterstitialAndAReopenedListBindsAgain) {
    // The listener is in place before the tap, because the request is fired as the button is
    // pressed and not once the list has gone.
    Heard<TriggerInter> inter(bus);
    openList();
    ASSERT_TRUE(tap("BtnClose"));
    EXPECT_EQ(inter.count(), 1u);
    seconds(1.0);
    openList();
    ASSERT_TRUE(opened<UIPopupMiniGame>());
    // Still five after a second opening: cells from the first one are not left in the list.
    EXPECT_EQ(engine.scenes().findObjectOfType<UIPopupMiniGame>()->ListMiniGameItems.size(), 5u);
}

TEST_F(MiniGameScreens, TheFirstBoostIsFreeAndLaterOnesNeedAWatchedAdWhichCutShortGrantsNothing) {
    Heard<OnBoostSpeedMiniGame> speed(bus);
    Heard<OnBoostFreezeTimeMiniGame> freeze(bus);
    // Used for both offers in this test; the first is free, and the second shows the ad icon
    // because the user's flag has been set by then.
    auto openBoost = [&] {
        run([&] {
            manager
                ->OpenScreen<BoostMiniGamePresenter, BoostMiniGameModel>(
                    std::make_shared<BoostMiniGameModel>(MiniGameType::CheeseHunt), true, true)
                .forget();
        });
        seconds(0.6);
    };
    openBoost();
    ASSERT_TRUE(opened<UIPopupBoostMiniGame>());
    EXPECT_FALSE(visible("IconAdsSpeed")) << "the first boost is free";
    ASSERT_TRUE(tap("BtnBoostSpeed"));
    // The free boost goes out without an ad request, with a factor of 2 for 20 s.
    EXPECT_TRUE(ads->asked.empty());
    ASSERT_EQ(speed.count(), 1u);
    EXPECT_FLOAT_EQ(speed.seen[0].Value, 2.0f);
    EXPECT_FLOAT_EQ(speed.seen[0].SpeedTime, 20.0f);
    EXPECT_TRUE(user->IsFirstTimeBoostMiniGame);
    seconds(1.0);
    EXPECT_TRUE(opened<UIPopupPlayMiniGame>()) << "the offer leads to the play screen";
    // Ends the play screen that the first offer led to, so that the later check for an open play
    // screen is about the second offer.
    run([&] { bus->Fire(OnEndMiniGameSignal{false}); });
    seconds(1.0);

    ads->watch = false;
    openBoost();
    EXPECT_TRUE(visible("IconAdsFreeze"));
    ASSERT_TRUE(tap("BtnBoostFreeze"));
    EXPECT_EQ(ads->asked, std::vector<std::string>{"reward_get_boost_freeze_time"});
    EXPECT_EQ(freeze.count(), 0u);
    // Choosing one boost disables the other as well, even though the ad was cut short and no boost
    // was granted.
    EXPECT_FALSE(engine.scenes().findObjectOfType<UIPopupBoostMiniGame>()->BtnBoostSpeed->interactable);
    const auto watch = analytics.named("watch_ads_for_reward");
    ASSERT_EQ(watch.size(), 1u);
    EXPECT_EQ(watch[0].parameters, (std::vector<services::AnalyticsParameter>{{"reward", std::string("freeze")}}));
    EXPECT_EQ(analytics.named("get_reward_boost_freeze_time").size(), 1u);
    // With nothing granted the offer stays open, and closing it is the player's way on to the
    // game.
    ASSERT_TRUE(tap("BtnClose"));
    seconds(1.0);
    EXPECT_TRUE(opened<UIPopupPlayMiniGame>()) << "closing without a boost still plays";
}

TEST_F(MiniGameScreens, ThePlayScreenCountsDownThenShowsTheClockTheProgressAndTheFreeze) {
    Heard<OnStartMiniGameSignal> starts(bus);
    Heard<StartSoundMiniGameSignal> sounds(bus);
    run([&] {
        manager
            ->OpenScreen<PlayMiniGamePresenter, PlayMiniGameModel>(
                std::make_shared<PlayMiniGameModel>(MiniGameType::SkyRings), true, true)
            .forget();
    });
    seconds(0.2);
    EXPECT_EQ(sounds.count(), 1u);
    // The clock and the goal are filled in from the game type before the mini-game starts: 75 s
    // and 12 rings here.
    EXPECT_EQ(text("TxtTimeCounter"), "01:15");
    EXPECT_EQ(text("TxtProgress"), "0/12");
    EXPECT_EQ(text("TxtNotice"), "+1 戒指");
    seconds(3.0);
    // The start signal waits for the countdown: it has not fired 3.2 s after opening and has fired
    // once by 3.7 s.
    EXPECT_EQ(starts.count(), 0u);
    seconds(0.5);
    ASSERT_EQ(starts.count(), 1u);
    EXPECT_EQ(starts.seen[0].GameType, MiniGameType::SkyRings);
    run([&] { bus->Fire(UpdateTimeMiniGameSignal{74.0f}); });
    EXPECT_EQ(text("TxtTimeCounter"), "01:14");
    run([&] { bus->Fire(MinigameProgressSignal{3.0f}); });
    EXPECT_EQ(text("TxtProgress"), "3/12");
    auto* view = engine.scenes().findObjectOfType<UIPopupPlayMiniGame>();
    // 3 of 12 rings fill a quarter of the bar.
    EXPECT_FLOAT_EQ(view->ImgProgressFill->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(view->NoticeProgress->alpha, 1.0f);
    seconds(2.0);
    EXPECT_FLOAT_EQ(view->NoticeProgress->alpha, 0.0f) << "the notice fades after half a second, in one";
    run([&] { bus->Fire(MiniGameFreezeUISignal{true}); });
    seconds(0.6);
    EXPECT_FLOAT_EQ(view->FreezeTime->alpha, 1.0f);
    run([&] { bus->Fire(OnEndMiniGameSignal{true}); });
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupPlayMiniGame>());
    // The text can still be read after the screen has closed, which shows that closing puts the
    // progress back to zero.
    EXPECT_EQ(text("TxtProgress"), "0/12") << "reset for the next mini-game";
}

// A finishing time with the grade and the coins it should earn.
struct WinGradeCase {
    float time;
    MiniGameGrade grade;
    std::int32_t coins;
};

class WinGrade : public MiniGameScreens, public ::testing::WithParamInterface<WinGradeCase> {};

// The finishing time's grade with inclusive bounds; a time past 120 s has no grade and no reward row, and its
// Claim still takes the player back.
TEST_P(WinGrade, TheWinPopupGradesTheTimePaysItsRewardOnClaimAndAlwaysCloses) {
    const WinGradeCase c = GetParam();
    // Starting from 10 coins rather than none shows that the reward is added to the balance and
    // does not replace it.
    gameData->CurrentCoin = 10;
    Heard<CompleteMiniGame> completes(bus);
    Heard<OnEndMiniGameSignal> ends(bus);
    run([&] {
        manager
            ->OpenScreen<WinMiniGamePresenter, PopupWinMiniGameModel>(
                std::make_shared<PopupWinMiniGameModel>(MiniGameType::CheeseHunt, 10, c.time), true, true)
            .forget();
    });
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupWinMiniGame>());
    // Opening the popup makes this request by itself, before any tap.
    EXPECT_EQ(ads->asked, std::vector<std::string>{"UIPopupWinMiniGame"});
    const auto sent = analytics.named("minigame_complete");
    ASSERT_EQ(sent.size(), 1u);
    // The vectors are compared in order, so the order, the names and the value types of the
    // parameters all count.
    EXPECT_EQ(sent[0].parameters,
              (std::vector<services::AnalyticsParameter>{
                  {"minigame_complete_rank_id", std::int64_t{static_cast<int>(c.grade)}},
                  {"minigame_complete_minigame_id", std::int64_t{1}},
                  {"minigame_complete_time_taken", double{c.time}}}));
    EXPECT_EQ(text("TxtRewardCoinValue"), std::to_string(c.coins));
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), 10 + c.coins);
    // The result of the second tap is ignored on purpose: whether or not the button can still be
    // hit, the balance must not grow again.
    tap("BtnClaim");
    EXPECT_EQ(localData->CurrentCoin(), 10 + c.coins) << "one claim";
    seconds(1.0);
    // Checked 1 s and 2 s after the claim, on either side of the 1.5 s wait.
    EXPECT_EQ(completes.count(), 0u) << "the way back waits 1.5 s";
    seconds(1.0);
    EXPECT_EQ(completes.count(), 1u);
    ASSERT_EQ(ends.count(), 1u);
    EXPECT_TRUE(ends.seen[0].IsWin);
    EXPECT_FALSE(opened<UIPopupWinMiniGame>());
}

// 60 s and 120 s sit on the limits and still belong to the better side. 61 s drops from 200 coins
// to 150, and 121 s earns none.
INSTANTIATE_TEST_SUITE_P(Bounds, WinGrade,
                         ::testing::Values(WinGradeCase{60.0f, MiniGameGrade::APlusGrade, 200},
                                           WinGradeCase{61.0f, MiniGameGrade::AGrade, 150},
                                           WinGradeCase{120.0f, MiniGameGrade::CGrade, 50},
                                           WinGradeCase{121.0f, MiniGameGrade::None, 0}));

} // namespace
} // namespace game::testing
