/*
 * Drives the in-game heads-up display from outside: tests fire signals on the bus or tap buttons,
 * let engine time pass, then read widgets, coins, ad requests and logged events. Tutorial flags
 * and remote values that the opening itself reads must be set before open(), while others are read
 * again at a later signal, so the order of the lines in a test matters. Listeners made with Heard
 * are created before the action whose signals they count. The context button tests compare whole
 * sets of visible widgets, so a widget that appears by mistake fails as surely as one that is
 * missing.
 */
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/player/context_action_type.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/ui_find.h"
#include "screens_fixture.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// The buttons and groups whose visibility the context signals drive.
const std::vector<std::string> kContextWidgets{
    "BtnGrab",           "BtnThrow",          "BtnFeed",      "FeedTutorial",  "BtnDrop",          "BtnAttackWeapon",
    "GroupButtonNormal", "GroupButtonWeapon", "ShotTutorial", "ShotTutorial2", "GroupButtonDrive", "GroupButtonSkin",
    "BtnUseSkin",        "BtnResetSkin",      "BtnTeleport",  "BtnFly",        "BtnJump",          "BtnEnterVehicle",
    "BtnExitVehicle",    "BtnMiniGame",       "BtnWeapon",    "BtnFreeCoin",   "BtnJetpack"};

// Keeps one way in for the tests: open() brings the screen up, and the other helpers look the view
// up again on each call, so no pointer to it is kept across a close and reopen.
class GameplayScreen : public ScreensFixture {
protected:
    // The open call is not awaited, so half a second is stepped to let the view appear before it
    // is looked for. The fatal assert leaves only this helper, not the calling test, so a failed
    // opening is recorded here while the test body goes on.
    void open() {
        run([&] {
            manager
                ->OpenScreen<GameplayScreenPresenter, GameplayScreenModel>(std::make_shared<GameplayScreenModel>(),
                                                                           true, true)
                .forget();
        });
        seconds(0.5);
        ASSERT_NE(find("GameplayInputView"), nullptr);
    }
    // Dereferences the lookup directly, so it may be called only once a view exists, that is after
    // open(). It must also find the view of a closed screen, because one test reads the coin label
    // after the display was hidden.
    GameplayInputView& view() { return *engine.scenes().findObjectOfType<GameplayInputView>(true); }
    engine::GameObject& object(const std::string& name) { return *UIFind::Named(view().gameObject(), name); }
    // Reads the widget's own active flag and not that of its parents, so a button counts as shown
    // even when the group around it is off.
    bool shown(const std::string& name) { return object(name).activeSelf(); }

    // Only names from kContextWidgets can appear in the result. A widget added to the context
    // signals has to be added to that list too, or the set comparisons will not notice it.
    std::set<std::string> shownWidgets() {
        std::set<std::string> on;
        for (const auto& name : kContextWidgets) {
            if (shown(name)) {
                on.insert(name);
            }
        }
        return on;
    }
    // Builds the signal from the type alone, which lets the activate and deactivate signals share
    // one helper.
    template <typename S>
    void fire(ButtonType type) {
        run([&] { bus->Fire(S{type}); });
    }
};

// Separates the balance from its label: a write to gameData changes the first without any signal,
// so the label keeps its old text until a coin signal arrives.
TEST_F(GameplayScreen, TheCoinCounterFollowsOnlyCoinChanges) {
    gameData->CurrentCoin = 120;
    open();
    EXPECT_EQ(text("TxtCoin"), "120");

    run([&] { localData->SetCurrentCoin(350); });
    EXPECT_EQ(text("TxtCoin"), "350");

    // A balance changed under the counter shows only with the next coin signal; other currencies leave it.
    gameData->CurrentCoin = 999;
    run([&] { bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Key, 5}); });
    run([&] { bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Ads, 1}); });
    EXPECT_EQ(text("TxtCoin"), "350");
    // The signal carries 0 but the label becomes 999, so the counter reads the balance itself and
    // does not use or add the amount in the signal.
    run([&] { bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 0}); });
    EXPECT_EQ(text("TxtCoin"), "999");
}

// The first tap has a watched ad and takes 10 to 210. The second has none and leaves 210, yet both
// taps log an event and both ask for the ad, hence the counts of two.
TEST_F(GameplayScreen, FreeCoinsPayTwoHundredOnlyForAWatchedAdAndAlwaysLogTheTap) {
    gameData->CurrentCoin = 10;
    open();
    ASSERT_TRUE(tap("BtnFreeCoin"));
    EXPECT_EQ(text("TxtCoin"), "210");
    ads->watch = false;
    ASSERT_TRUE(tap("BtnFreeCoin"));
    EXPECT_EQ(localData->CurrentCoin(), 210);
    EXPECT_EQ(analytics.named("get_200_coin_ads").size(), 2u);
    EXPECT_EQ(ads->asked, (std::vector<std::string>{"reward_get_freecoin_200", "reward_get_freecoin_200"}));
}

// Opens twice with different tutorial states, because the starting set of widgets depends on
// whether the throw at the chef is done.
TEST_F(GameplayScreen, OpeningResetsTheButtons) {
    open();
    EXPECT_EQ(shownWidgets(), (std::set<std::string>{"GroupButtonNormal", "BtnJump", "BtnFreeCoin", "BtnJetpack"}))
        << "the mini-game and weapon buttons wait for the tutorial's throw at the chef";
    tutorial->TutorialThrowAtChef = true;
    // Leaves BtnGrab on before the close. Its absence from the second set shows that opening
    // clears what an earlier session left visible.
    fire<OnContextActiveButtonSignal>(ButtonType::Grab);
    run([&] { manager->CloseAllScreen(); });
    seconds(0.5);
    open();
    EXPECT_EQ(shownWidgets(), (std::set<std::string>{"GroupButtonNormal", "BtnJump", "BtnFreeCoin", "BtnJetpack",
                                                     "BtnMiniGame", "BtnWeapon"}));
}

// One row of expected changes, written as differences from the state before the signal and not as
// full sets. The four sets are applied in the order in which they are declared.
struct ContextCase {
    ButtonType type;
    std::set<std::string> shownAdds;   // newly shown by the active signal
    std::set<std::string> shownDrops;  // hidden by the active signal
    std::set<std::string> hiddenDrops; // hidden by the deactivate signal, from the state after the active one
    std::set<std::string> hiddenAdds;  // shown by the deactivate signal
};

TEST_F(GameplayScreen, EachButtonTypeShowsAndHidesItsOwnWidgets) {
    open();
    // Some rows are uneven on purpose. Feed and GroupButtonWeapon leave their tutorial widgets on
    // after the deactivate signal, and the end of Drive shows BtnMiniGame and BtnWeapon although
    // they were off before it. AttackMelee and the cast values 16 and -1 must change nothing.
    const std::vector<ContextCase> cases{
        {ButtonType::Grab, {"BtnGrab"}, {}, {"BtnGrab"}, {}},
        {ButtonType::Throw, {"BtnThrow"}, {}, {"BtnThrow"}, {}},
        {ButtonType::Feed, {"BtnFeed", "FeedTutorial"}, {}, {"BtnFeed"}, {}},
        {ButtonType::Drop, {"BtnDrop"}, {}, {"BtnDrop"}, {}},
        {ButtonType::AttackFire, {"BtnAttackWeapon"}, {}, {"BtnAttackWeapon"}, {}},
        {ButtonType::AttackMelee, {}, {}, {}, {}},
        {ButtonType::GroupButtonWeapon,
         {"GroupButtonWeapon", "ShotTutorial", "ShotTutorial2"},
         {},
         {"GroupButtonWeapon"},
         {}},
        {ButtonType::Skin, {"GroupButtonSkin"}, {}, {"GroupButtonSkin"}, {}},
        {ButtonType::ChangeSkin, {"BtnUseSkin"}, {}, {"BtnUseSkin"}, {}},
        {ButtonType::ResetSkin, {"BtnResetSkin"}, {}, {"BtnResetSkin"}, {}},
        {ButtonType::Teleport, {"BtnTeleport"}, {}, {"BtnTeleport"}, {}},
        {ButtonType::Fly, {"BtnFly"}, {"BtnJump"}, {"BtnFly"}, {"BtnJump"}},
        {ButtonType::Drive,
         {"GroupButtonDrive"},
         {"BtnFreeCoin", "BtnJetpack"},
         {"GroupButtonDrive"},
         {"BtnFreeCoin", "BtnJetpack", "BtnMiniGame", "BtnWeapon"}},
        {ButtonType::EnterVehicle, {"BtnEnterVehicle"}, {}, {"BtnEnterVehicle"}, {}},
        {ButtonType::ExitVehicle, {"BtnExitVehicle"}, {}, {"BtnExitVehicle"}, {}},
        {static_cast<ButtonType>(16), {}, {}, {}, {}},
        {static_cast<ButtonType>(-1), {}, {}, {}, {}},
    };
    for (const ContextCase& c : cases) {
        // Adds the numeric type to any failure message, since all the cases fail on the same
        // lines.
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::set<std::string> before = shownWidgets();
        fire<OnContextActiveButtonSignal>(c.type);
        // The expected set is carried through both signals. For Fly it starts with the normal
        // group, BtnJump, BtnFreeCoin and BtnJetpack; the active signal adds BtnFly and drops
        // BtnJump, and the deactivate signal swaps them back. Adding a name already present or
        // erasing an absent one has no effect, so rows may overlap the starting state.
        std::set<std::string> expected = before;
        expected.insert(c.shownAdds.begin(), c.shownAdds.end());
        for (const auto& name : c.shownDrops) {
            expected.erase(name);
        }
        ASSERT_EQ(shownWidgets(), expected);
        fire<OnContextDeactivateButtonSignal>(c.type);
        for (const auto& name : c.hiddenDrops) {
            expected.erase(name);
        }
        expected.insert(c.hiddenAdds.begin(), c.hiddenAdds.end());
        ASSERT_EQ(shownWidgets(), expected);
        // Each case starts from the opened screen.
        run([&] { manager->CloseAllScreen(); });
        // Gives the close time to finish before the screen is opened again. Without a fresh
        // opening, leftovers such as FeedTutorial would be part of the next case's starting set
        // and hide whether that case shows them.
        seconds(0.3);
        open();
    }
}

// The two directions differ, so both other groups are switched on first. Hiding the normal group
// must leave them on, and showing it must then turn both off.
TEST_F(GameplayScreen, ShowingTheNormalGroupLeavesTheWeaponAndDriveGroupsButHidingItHidesOnlyItself) {
    open();
    fire<OnContextActiveButtonSignal>(ButtonType::GroupButtonWeapon);
    fire<OnContextActiveButtonSignal>(ButtonType::Drive);
    fire<OnContextDeactivateButtonSignal>(ButtonType::GroupButtonNormal);
    EXPECT_FALSE(shown("GroupButtonNormal"));
    EXPECT_TRUE(shown("GroupButtonWeapon"));
    EXPECT_TRUE(shown("GroupButtonDrive"));
    fire<OnContextActiveButtonSignal>(ButtonType::GroupButtonNormal);
    EXPECT_TRUE(shown("GroupButtonNormal"));
    EXPECT_FALSE(shown("GroupButtonWeapon"));
    EXPECT_FALSE(shown("GroupButtonDrive"));
}

TEST_F(GameplayScreen, TheContextButtonsFireTheirActions) {
    Heard<ContextActionType> actions(bus);
    open();
    // The buttons start hidden, so each one is activated before it is tapped. Skin is in the list
    // for its group, GroupButtonSkin, and has no action of its own in the expected result, which
    // is why seven types give six actions.
    for (ButtonType type : {ButtonType::Grab, ButtonType::Throw, ButtonType::Drop, ButtonType::Feed, ButtonType::Skin,
                            ButtonType::ChangeSkin, ButtonType::ResetSkin}) {
        fire<OnContextActiveButtonSignal>(type);
    }
    for (const char* name : {"BtnGrab", "BtnThrow", "BtnDrop", "BtnFeed", "BtnUseSkin", "BtnResetSkin"}) {
        ASSERT_TRUE(tap(name)) << name;
    }
    // Compares the whole sequence, so an action fired twice or in another order than the taps also
    // fails.
    EXPECT_EQ(actions.seen, (std::vector<ContextActionType>{
                                ContextActionType::Grab, ContextActionType::Throw, ContextActionType::Drop,
                                ContextActionType::Feed, ContextActionType::ChangeSkin, ContextActionType::ResetSkin}));
}

TEST_F(GameplayScreen, TheMenuButtonsOpenTheirPopupsThroughTheirInterface) {
    // Has to be set before open(), because the mini-game and weapon buttons stay hidden without it
    // and could not be tapped.
    tutorial->TutorialThrowAtChef = true;
    open();
    ASSERT_TRUE(tap("BtnPause"));
    ASSERT_TRUE(tap("BtnMiniGame"));
    ASSERT_TRUE(tap("BtnWeapon"));
    EXPECT_EQ(popups->opened, (std::vector<std::string>{"pause", "minigames", "weapons"}));
}

// Runs with the fixture's own remote value, under which the first press is free. The ad icon is
// the player's hint: it is off while the free jetpack is waiting and on once it is used.
TEST_F(GameplayScreen, TheFirstJetpackIsFreeOnlyWhenTheRemoteValueSaysSo) {
    Heard<OnEquipJetpackSignal> equipped(bus);
    open();
    EXPECT_FALSE(shown("IconAdsJetpack"));
    ASSERT_TRUE(tap("BtnJetpack"));
    EXPECT_EQ(equipped.count(), 1u);
    EXPECT_TRUE(ads->asked.empty());
    EXPECT_TRUE(analytics.named("get_jetpack_ads").empty());
    EXPECT_TRUE(shown("IconAdsJetpack"));
    // From the second press on the ad decides. Unwatched, it is still asked for and logged, but
    // the number of equip signals stays at 1.
    ads->watch = false;
    ASSERT_TRUE(tap("BtnJetpack"));
    EXPECT_EQ(equipped.count(), 1u);
    EXPECT_EQ(ads->asked, std::vector<std::string>{"reward_get_jetpack"});
    EXPECT_EQ(analytics.named("get_jetpack_ads").size(), 1u);
}

TEST_F(GameplayScreen, WithoutAFreeJetpackTheFirstOpenMarksItTakenAndEveryPressAsksForTheAd) {
    // Must come before open(), since the opening itself reads the value and marks the free jetpack
    // as taken.
    remote["is_jetpack_free_1st"] = "false";
    Heard<OnEquipJetpackSignal> equipped(bus);
    open();
    // Despite its name, the flag is true once the free jetpack is gone; here that happens before
    // any press.
    EXPECT_TRUE(user->IsFirstTimeJetpack);
    EXPECT_TRUE(shown("IconAdsJetpack"));
    ASSERT_TRUE(tap("BtnJetpack"));
    ASSERT_TRUE(tap("BtnJetpack"));
    EXPECT_EQ(equipped.count(), 2u);
    EXPECT_EQ(ads->asked, (std::vector<std::string>{"reward_get_jetpack", "reward_get_jetpack"}));
}

TEST_F(GameplayScreen, TheJetpackGaugeShowsTheFuelLeft) {
    open();
    // The gauge is the first value over the second: 7.5 of 30 gives 0.25. The second signal has 0
    // for both, and the fill must come out as 0 and not as the undefined result of dividing by
    // zero.
    run([&] { bus->Fire(JetpackFillSignal{7.5f, 30.0f}); });
    EXPECT_FLOAT_EQ(view().JetpackFill->fillAmount, 0.25f);
    run([&] { bus->Fire(JetpackFillSignal{0.0f, 0.0f}); });
    EXPECT_FLOAT_EQ(view().JetpackFill->fillAmount, 0.0f);
}

TEST_F(GameplayScreen, AFinishedAchievementLightsTheDotAndItsClaimPaysOnce) {
    open();
    auto& wobble = *view().AchievementNoticeAnim;
    EXPECT_FALSE(shown("AchievementNoticeDot"));
    const AchievementRecord& row = scope->Resolve<AchievementBlueprint>()->GetDataById(2);
    // Adds the whole goal in one step, which finishes exactly this achievement. The later count of
    // 1 and the search for a single claim button rely on that.
    run([&] { achievements->IncreaseAchievementProgressByType(AchievementType::FeedBabyRat, row.Goal); });
    EXPECT_TRUE(shown("AchievementNoticeDot"));
    EXPECT_TRUE(wobble.isPlaying());

    const std::int32_t before = localData->CurrentCoin();
    ASSERT_TRUE(tap("BtnAchievement"));
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupAchievementView>());
    auto* list = engine.scenes().findObjectOfType<UIPopupAchievementView>();
    ASSERT_EQ(list->achievements.size(), scope->Resolve<AchievementBlueprint>()->Count());
    EXPECT_EQ(text("TxtCompletion"), "1/" + std::to_string(list->achievements.size()));
    AchievementItemView* cell = nullptr;
    // Finds the finished cell by its visible claim button and not by position, so the order of the
    // list does not matter. It would keep the last match, but only one achievement is finished
    // here.
    for (const auto& c : list->achievements) {
        if (c->BtnClaim && c->BtnClaim->gameObject().activeInHierarchy()) {
            cell = c.get();
        }
    }
    ASSERT_NE(cell, nullptr) << "the finished achievement's cell offers its claim";
    ASSERT_TRUE(automation.click(cell->BtnClaim->gameObject()));
    EXPECT_EQ(localData->CurrentCoin(), before + row.Reward);
    EXPECT_FALSE(shown("AchievementNoticeDot")) << "nothing is left to claim";
    EXPECT_FALSE(wobble.isPlaying());
    // The wobble turns the button, so stopping it must also put the rotation back, or the button
    // would stay tilted at whatever angle it had reached.
    EXPECT_EQ(view().BtnAchievement->transform().localRotation(), engine::identityRotation());
    // The claim's toast names the reward with its fixed prefix.
    seconds(0.2);
    EXPECT_EQ(text("TxtReward"), "奖励: " + std::to_string(row.Reward));

    // A second claim of the same achievement pays nothing, however it comes.
    run([&] { achievements->RewardAchievementById(row.Id); });
    EXPECT_EQ(localData->CurrentCoin(), before + row.Reward);
    seconds(3.0);
    EXPECT_FALSE(opened<UIPopupAchievementNoticeView>()) << "the toast closes itself after 3 s";
}

// Separates finishing from paying: after the skip the completion count rises and the claim button
// appears, but the coins stay as they were.
TEST_F(GameplayScreen, FinishingAnAchievementByAdCountsItAtOnceButPaysOnlyOnTheClaim) {
    open();
    ASSERT_TRUE(tap("BtnAchievement"));
    seconds(1.0);
    auto* list = engine.scenes().findObjectOfType<UIPopupAchievementView>();
    const std::string total = std::to_string(list->achievements.size());
    EXPECT_EQ(text("TxtCompletion"), "0/" + total);
    AchievementItemView& first = *list->achievements.front();
    const std::int32_t coins = localData->CurrentCoin();
    ASSERT_TRUE(automation.click(first.BtnSkip->gameObject()));
    EXPECT_EQ(text("TxtCompletion"), "1/" + total);
    EXPECT_TRUE(first.BtnClaim->gameObject().activeSelf());
    EXPECT_EQ(localData->CurrentCoin(), coins);
    const auto sent = analytics.named("achievement_ads");
    ASSERT_EQ(sent.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and accepts any ending.
    EXPECT_EQ(ads->asked.back().rfind("reward_skip_achievement_", 0), 0u);
    ASSERT_TRUE(tap("BtnClose"));
    EXPECT_EQ(analytics.named("achievement_ads").size(), 1u);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupAchievementView>());
}

TEST_F(GameplayScreen, TheLevelUpPopupOpensOneRealSecondAfterALevelUpEvenWithGameTimeStopped) {
    open();
    run([&] { bus->Fire(RatChildLevelUpSignal{2, 1, 40}); });
    // Game time stops only after the signal has started the wait. At 0.9 s the popup must still be
    // closed and at 1.2 s it must be open, so the delay has to run on unscaled time.
    engine.setTimeScale(0.0f);
    seconds(0.9);
    EXPECT_FALSE(opened<UIPopupLevelUp>());
    seconds(0.3);
    EXPECT_TRUE(opened<UIPopupLevelUp>());
}

TEST_F(GameplayScreen, TheOrderCardSlidesInAfterItsPicturesAndTheAdGetsTheFood) {
    Heard<ContextActionType> actions(bus);
    open();
    run([&] { bus->Fire(FoodRequireSignal{5, 1, "rat_avatar_1", "Chocolate", "food_5", false}); });
    EXPECT_EQ(text("TxtOrder"), "把它给我!!");
    // Just short of the 1.5 s wait. The next 0.7 s brings the total to 2.1 s, which also covers
    // the slide to CardShownY.
    seconds(1.4);
    EXPECT_FALSE(shown("RatKidStatus")) << "the card waits 1.5 s of game time";
    seconds(0.7);
    ASSERT_TRUE(shown("RatKidStatus"));
    EXPECT_EQ(view().ImgAvatar->spriteKey, "rat_avatar_1");
    EXPECT_EQ(view().ImgFood->spriteKey, "food_5");
    EXPECT_FLOAT_EQ(view().RatKidStatus->anchoredPosition.y, GameplayScreenPresenter::CardShownY);

    ASSERT_TRUE(tap("BtnGetFood"));
    EXPECT_EQ(actions.seen, std::vector<ContextActionType>{ContextActionType::GetFood});
    const auto sent = analytics.named("reward_food_order");
    ASSERT_EQ(sent.size(), 1u);
    // The logged id is the 5 from the order signal, stored as a 64-bit integer; the comparison
    // includes that type.
    EXPECT_EQ(sent[0].parameters,
              (std::vector<services::AnalyticsParameter>{{"reward_food_order_food_id", std::int64_t{5}}}));
    // The button is locked at once, while the card still needs a moment to leave, so the same
    // order cannot be taken twice.
    EXPECT_FALSE(view().BtnGetFood->interactable);
    seconds(0.6);
    EXPECT_FALSE(shown("RatKidStatus"));
}

TEST_F(GameplayScreen, TheRewardSpotFillAdvancesOneStepAFrameAndStopsOnHide) {
    open();
    // The fill grows by 0.02 a frame, so a threshold of 0.1 takes about five frames: after two the
    // bar is partly full, and after eight it has finished and hidden itself.
    run([&] { bus->Fire(ShowAdsLoadingFillSignal{0.1f, true}); });
    EXPECT_TRUE(shown("LoadingAdsObject"));
    EXPECT_TRUE(shown("ImgAdsIcon"));
    frames(2);
    EXPECT_GT(view().ImgLoadingAdsFill->fillAmount, 0.0f);
    frames(6);
    EXPECT_FALSE(shown("LoadingAdsObject")) << "0.1 / 0.02 frames later the bar is gone";

    // A threshold of 10 would need about 500 frames, so the fill is certainly still running when
    // the hide signal comes. The unchanged amount afterwards shows that the fill itself stopped
    // and not only that the bar is hidden.
    run([&] { bus->Fire(ShowAdsLoadingFillSignal{10.0f, false}); });
    frames(3);
    run([&] { bus->Fire(HideAdsLoadingFillSignal{}); });
    EXPECT_FALSE(shown("LoadingAdsObject"));
    const float stopped = view().ImgLoadingAdsFill->fillAmount;
    frames(3);
    EXPECT_FLOAT_EQ(view().ImgLoadingAdsFill->fillAmount, stopped);

    run([&] { bus->Fire(ShowAdsLoadingFillSignal{0.0f, false}); });
    EXPECT_FALSE(shown("LoadingAdsObject")) << "a threshold of 0 never fills";
}

TEST_F(GameplayScreen, TheDecorButtonFollowsItsRangeOnlyAfterTheDecorLesson) {
    open();
    run([&] { bus->Fire(OnDecorContext{true}); });
    EXPECT_FALSE(shown("BtnDecor"));
    // The flag is changed with the screen already open, and the same signal then works. It is
    // therefore read at each signal and not once at opening.
    tutorial->TutorialDecor = true;
    run([&] { bus->Fire(OnDecorContext{true}); });
    EXPECT_TRUE(shown("BtnDecor"));
    run([&] { bus->Fire(OnDecorContext{false}); });
    EXPECT_FALSE(shown("BtnDecor"));
}

TEST_F(GameplayScreen, TheTeleportButtonStartsTheTeleportAndAsksForAnInterstitial) {
    Heard<OnStartTeleport> started(bus);
    Heard<TriggerInter> inter(bus);
    open();
    // Sets the destination name before the button is activated; the label must still show it
    // afterwards.
    run([&] { bus->Fire(OnSetUpTeleport{"Kitchen"}); });
    fire<OnContextActiveButtonSignal>(ButtonType::Teleport);
    EXPECT_EQ(text("TxtTeleport"), "Kitchen");
    ASSERT_TRUE(tap("BtnTeleport"));
    EXPECT_EQ(started.count(), 1u);
    EXPECT_EQ(inter.count(), 1u);
    EXPECT_TRUE(user->IsFirstTimeTeleport);
    EXPECT_EQ(analytics.named("use_teleport").size(), 1u);
}

TEST_F(GameplayScreen, AClosedScreenStillHearsItsSignals) {
    open();
    run([&] { bus->Fire(HideControlUISignal{}); });
    seconds(0.5);
    EXPECT_FALSE(opened<GameplayInputView>());
    run([&] { localData->SetCurrentCoin(77); });
    // Reads the label through view(), which still finds the closed screen. Coin changes made while
    // it is hidden must not be lost.
    EXPECT_EQ(view().TxtCoin->text, "77");
}

TEST_F(GameplayScreen, AMiniGameTakesAwayTheMenuButtonsUntilItEnds) {
    // Puts the mini-game and weapon buttons on screen from the start, so that the mini-game has
    // all four buttons to take away and give back.
    tutorial->TutorialThrowAtChef = true;
    open();
    run([&] { bus->Fire(OnSetupMiniGameSignal{}); });
    for (const char* name : {"BtnMiniGame", "BtnWeapon", "BtnFreeCoin", "BtnJetpack"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
    run([&] { bus->Fire(OnEndMiniGameSignal{}); });
    for (const char* name : {"BtnMiniGame", "BtnWeapon", "BtnFreeCoin", "BtnJetpack"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
}

TEST_F(GameplayScreen, TheTutorialGatesItsButtonsAndTheControlAreas) {
    open();
    EXPECT_FALSE(shown("BtnMiniGame"));
    // This signal shows the buttons even though no tutorial flag is set. The start signal, in
    // contrast, checks TutorialCompleted, which is why the same pair of signals ends differently
    // once the flag is true.
    run([&] { bus->Fire(OnTutorialCompleteAll{}); });
    EXPECT_TRUE(shown("BtnMiniGame"));
    EXPECT_TRUE(shown("BtnWeapon"));
    run([&] { bus->Fire(StartTutorial{1}); });
    EXPECT_FALSE(shown("BtnMiniGame")) << "a tutorial that is not complete hides them again";
    tutorial->TutorialCompleted = true;
    run([&] { bus->Fire(OnTutorialCompleteAll{}); });
    run([&] { bus->Fire(StartTutorial{1}); });
    EXPECT_TRUE(shown("BtnMiniGame"));

    // The look and move areas follow the tutorial's control signals: the view became ready mid-tutorial.
    engine::GameObject& look = engine.createObject("LookArea");
    // Points the view at an object made here, so the check depends only on the signals switching
    // whatever LookObject refers to.
    view().LookObject = &look;
    run([&] { bus->Fire(TutorialDisableControlSignal{}); });
    EXPECT_FALSE(look.activeSelf());
    run([&] { bus->Fire(TutorialEnableControlSignal{}); });
    EXPECT_TRUE(look.activeSelf());
}

TEST_F(GameplayScreen, OpeningAgainHidesARunningOrderCard) {
    open();
    run([&] { bus->Fire(FoodRequireSignal{5, 1, "rat_avatar_1", "Chocolate", "food_5", false}); });
    // Long enough for the 1.5 s wait and the slide, so the card is fully up when the screen closes
    // and the reopening has something to hide.
    seconds(2.2);
    ASSERT_TRUE(shown("RatKidStatus"));
    run([&] { manager->CloseAllScreen(); });
    seconds(0.3);
    open();
    EXPECT_FALSE(shown("RatKidStatus"));
}

} // namespace
} // namespace game::testing
