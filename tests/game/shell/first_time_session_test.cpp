#include "game/items/feeddable_item.h"
#include "game/minigames/mini_game_items.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/minigame_list/mini_game_item_presenter.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/player/unit_interacter.h"
#include "game/progress/quest_service.h"
#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/shell/headless_session.h"
#include "game/shell/state/gameplay_states.h"
#include "game/shell/state/simple_states.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/weapon_popup/popup_weapon.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

// The scripted player of a first launch: milestones in the order a player meets them, each checked against
// what the game reported and kept.
class FirstLaunchScript {
public:
    explicit FirstLaunchScript(HeadlessSession& session) : s(session) {}
    HeadlessSession& s;

    std::string bubbleKey() {
        auto* bubble = s.view<UIPopupBubbleChat>();
        auto* text = bubble ? bubble->txtDialog.get() : nullptr;
        return text ? text->LastKey() : std::string();
    }
    bool bubbleShows(const std::string& key) { return s.shown<UIPopupBubbleChat>() && bubbleKey() == key; }
    void tapBubble(const std::string& key) {
        ASSERT_TRUE(s.stepUntil([&] { return bubbleShows(key); }, 900)) << "no bubble " << key << "; " << bubbleKey();
        ASSERT_TRUE(s.tapButton(s.view<UIPopupBubbleChat>()->clickArea)) << key;
    }
    UIPopupTutorial& overlay() {
        EXPECT_TRUE(s.stepUntil([&] { return s.shown<UIPopupTutorial>(); }, 900)) << "no tutorial overlay";
        return *s.view<UIPopupTutorial>();
    }
    TutorialData& tutorial() {
        auto* scope = s.engine.scenes().findObjectOfType<MainSceneInstaller>();
        return *scope->Container().Resolve<TutorialData>();
    }
public:
    nlohmann::json savedDocument(const std::string& name) {
        const auto prefs = nlohmann::json::parse(s.preferenceFile()).at("values");
        return nlohmann::json::parse(prefs.at("LD-" + name).get<std::string>());
    }

    // The lessons that meet the rat at a trigger take its controls and show their overlay.
    std::function<bool()> overlayShown = [this] { return s.shown<UIPopupTutorial>(); };

    void bootToTheHomeScreenAndPlay();
    void playTheHomeLessons();
    void playTheOutsideLessons();
    void isChasedAndCaughtByTheChef();
    void buysADecoration();
    void sneaksIntoTheStorage();
    void grabsFoodAndCompletesTheFirstQuest();
    void winsTheCheeseHunt();
    void carriesTheRewardHomeAndFeedsARatChild();

    LocalDataHandleService& localData() { return *mainScope<LocalDataHandleService>(); }
    QuestService& quests() { return *mainScope<QuestService>(); }
    template <typename T>
    std::shared_ptr<T> mainScope() {
        return s.engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<T>();
    }
    // The food in the rat's paws, by its food name, or empty.
    std::string heldFood() {
        auto* hand = s.engine.scenes().findObjectOfType<UnitInteracter>();
        auto* food = hand ? hand->FeeddableItem.get() : nullptr;
        return hand && hand->isHoldingItem && food ? boost::describe::enum_to_string(food->FoodItem, "?")
                                                   : std::string();
    }
    GameData& gameData() {
        auto* scope = s.engine.scenes().findObjectOfType<MainSceneInstaller>();
        return *scope->Container().Resolve<GameData>();
    }
    template <typename S>
    bool inState() {
        auto* scope = s.engine.scenes().findObjectOfType<MainSceneInstaller>();
        return dynamic_cast<S*>(scope->Container().Resolve<GameStateMachine>()->CurrentState()) != nullptr;
    }
};

class FirstTimeSession : public ::testing::Test {
protected:
    HeadlessSession s{"rr-first-time"};
    FirstLaunchScript player{s};
};

void FirstLaunchScript::bootToTheHomeScreenAndPlay() {
    s.start();
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<HomeScreenView>(); })) << "the home screen after the loading";
    EXPECT_EQ(s.analyticsCount("open_app"), 1);
    ASSERT_TRUE(s.tapWhenShown("playBtn")) << "Play on the home screen";
    ASSERT_TRUE(s.stepUntil([&] { return s.engine.scenes().getSceneByName("Env") != nullptr; }));
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("tut_open_cutscene") == 1; }, 300))
        << "a first launch plays the intro";
}

void FirstLaunchScript::playTheHomeLessons() {
    // 1: the welcome waits for the intro.
    tapBubble("tut_welcome");
    EXPECT_TRUE(tutorial().IsIntroPlayed);
    EXPECT_EQ(s.analyticsCount("tut_end_cutscene"), 1);
    // 2: half a second of dragging the view teaches looking around.
    UIPopupTutorial& look = overlay();
    ASSERT_TRUE(look.TutorialLook && look.TutorialLook->activeInHierarchy());
    ASSERT_TRUE(s.drag("CamControlArea", 40));
    EXPECT_TRUE(tutorial().TutorialLook);
    // 3: and half a second on the stick teaches moving.
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupTutorial>() && look.TutorialMove->activeInHierarchy(); }));
    ASSERT_TRUE(s.drag("MoveTutorial", 40));
    EXPECT_TRUE(tutorial().TutorialMovement);
    // 4 and 5: the big cheese, and the rat walks to it.
    tapBubble("tut_get_food");
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }));
    auto* cheese = s.engine.scenes().findObjectOfType<TutorialFeeddableItem>();
    ASSERT_NE(cheese, nullptr);
    ASSERT_TRUE(s.walkTo(s.world("Tutorial/Step05")->transform().position(), 0.35f, overlayShown))
        << "to the cheese";
    ASSERT_TRUE(s.tapButton(overlay().BtnGrab));
    EXPECT_TRUE(s.stepUntil([&] { return cheese->gotGrabbed; }, 120)) << "the overlay's grab takes the cheese";
    // 6 and 7: carried to rat child 1 and fed from the overlay; the level-up is claimed.
    tapBubble("tut_bring_food");
    ASSERT_TRUE(s.walkTo(s.world("Tutorial/Step07")->transform().position(), 0.35f, overlayShown))
        << "to rat child 1";
    ASSERT_TRUE(s.tapButton(overlay().BtnFeed));
    EXPECT_TRUE(tutorial().TutorialFeed);
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupLevelUp>(); }, 600)) << "rat child 1 levels up";
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("rat_level_up") == 1; }, 60));
    ASSERT_TRUE(s.tapButton(s.view<UIPopupLevelUp>()->BtnClaim));
    // 8 and 9: the decor shop, opened from the overlay and closed again.
    tapBubble("tut_deco");
    ASSERT_TRUE(s.tapButton(overlay().BtnDecor));
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupDecor>(); }));
    ASSERT_TRUE(s.tapButton(s.view<UIPopupDecor>()->closeButton));
    ASSERT_TRUE(s.stepUntil([&] { return tutorial().TutorialDecor; }, 300));
}

void FirstLaunchScript::playTheOutsideLessons() {
    // 10 and 11: the door opens and the rat walks out of its house.
    tapBubble("tut_go_out");
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }));
    ASSERT_TRUE(s.walkTo({-8.0f, 0.0f, 2.0f})) << "to the door";
    ASSERT_TRUE(s.walkTo(s.world("Tutorial/Step11")->transform().position(), 0.35f,
                         [&] { return tutorial().TutorialGoOutside; }))
        << "out through the door";
    // 12 and 13: into the dining room; the weapon popup hands out the tutorial's weapon.
    ASSERT_TRUE(s.walkTo(s.world("Tutorial/Step12")->transform().position(), 0.35f, overlayShown))
        << "into the dining room";
    ASSERT_TRUE(s.tapButton(overlay().BtnWeapon));
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupWeapon>(); }));
    ASSERT_TRUE(s.tapButton(s.view<UIPopupWeapon>()->BtnUseWeaponTut));
    // 14: the throw at the chef ends the tutorial.
    ASSERT_TRUE(s.tapButton(overlay().BtnShoot, 600));
    ASSERT_TRUE(s.stepUntil([&] { return tutorial().TutorialCompleted; }, 600));
    EXPECT_TRUE(tutorial().TutorialThrowAtChef);
    EXPECT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }));
}

void FirstLaunchScript::isChasedAndCaughtByTheChef() {
    PlayerControl& rat = *s.rat();
    const engine::Vector3 spawn = rat.SpawnPos->transform().position();
    // Through the doorway in the kitchen's wall and up to the chef, who is back at work by now.
    ASSERT_TRUE(s.walkTo({3.0f, 0.0f, 3.0f}));
    ASSERT_TRUE(s.walkTo({3.0f, 0.0f, 9.5f}, 0.35f, [&] { return rat.IsDead; }));
    ASSERT_TRUE(s.walkTo({1.5f, 0.0f, 12.0f}, 0.6f, [&] { return rat.IsDead; }));
    ASSERT_TRUE(s.stepUntil([&] { return rat.IsDead; }, 60 * 15)) << "the chef sees, chases and strikes";
    EXPECT_TRUE(inState<PlayerDieState>());
    const auto struck = s.engine.time().time;
    ASSERT_TRUE(s.stepUntil([&] { return !rat.IsDead; }, 60 * 6)) << "the rat revives";
    EXPECT_NEAR(s.engine.time().time - struck, 4.0, 0.1);
    EXPECT_LT(glm::length(rat.transform().position() - spawn), 0.2f) << "back at its spawn point";
    EXPECT_TRUE(inState<GamePlayState>());
    EXPECT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }, 300));
}

void FirstLaunchScript::buysADecoration() {
    const std::int32_t coins = gameData().CurrentCoin;
    ASSERT_TRUE(s.tapButton(s.view<GameplayInputView>()->BtnDecor)) << "the decor button in the rat house";
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupDecor>(); }));
    DecorElement* bed = nullptr;
    for (DecorElement* cell : s.engine.scenes().findObjectsOfType<DecorElement>()) {
        bed = cell->id == 1 && cell->gameObject().activeInHierarchy() ? cell : bed;
    }
    ASSERT_NE(bed, nullptr) << "the cheese bed's cell";
    ASSERT_GE(coins, 50) << "the tutorial's rewards pay for the cheese bed";
    ASSERT_TRUE(s.tapButton(bed->btn));
    EXPECT_EQ(gameData().CurrentCoin, coins - 50);
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("purchase_decor_coin") == 1; }, 60));
    ASSERT_TRUE(s.tapButton(s.view<UIPopupDecor>()->closeButton));
    EXPECT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }, 300));
}

// The chef guards the kitchen, the only way between the rat house and the storage. A careful player waits at the
// rat door until the chef works deep in the kitchen, then runs; caught anyway, the rat revives at home and tries
// again.
void FirstLaunchScript::sneaksIntoTheStorage() {
    PlayerControl& rat = *s.rat();
    ChiefBehaviourController& chef = *s.engine.scenes().findObjectOfType<ChiefBehaviourController>();
    const auto caught = [&] { return rat.IsDead; };
    const std::vector<engine::Vector3> route{{-4.0f, 0.0f, 2.0f},  {2.8f, 0.0f, 4.0f},  {2.8f, 0.0f, 9.0f},
                                             {-5.0f, 0.0f, 12.8f}, {-7.5f, 0.0f, 13.0f}, {-10.0f, 0.0f, 14.5f}};
    for (int attempt = 0; attempt < 8; ++attempt) {
        ASSERT_TRUE(s.walkTo({-7.0f, 0.0f, 2.0f})) << "to the rat door";
        // The wait is the player's patience, not a condition: the chef's rounds differ from run to run.
        s.stepUntil([&] { return chef.transform().position().z > 13.0f; }, 60 * 30);
        bool alive = true;
        for (const engine::Vector3& p : route) {
            alive = alive && s.walkTo(p, 0.35f, caught) && !rat.IsDead;
        }
        alive = alive && !s.stepUntil(caught, 60 * 4); // not followed in
        if (alive) {
            return;
        }
        ASSERT_TRUE(s.stepUntil([&] { return !rat.IsDead; }, 60 * 6)) << "revived at home";
    }
    FAIL() << "never got past the chef";
}

// The first quest asks for any item picked up: the potato on the storage shelf's low board is within reach of
// the floor.
void FirstLaunchScript::grabsFoodAndCompletesTheFirstQuest() {
    ASSERT_TRUE(s.walkTo({-11.0f, 0.0f, 16.75f}, 0.2f)) << "to the low shelf";
    EXPECT_TRUE(localData().userLocalData->IsEnableQuest);
    EXPECT_EQ(quests().CurrentQuest(), 1);
    GameplayInputView& hud = *s.view<GameplayInputView>();
    ASSERT_TRUE(s.tapButton(hud.BtnGrab, 120)) << "the grab button offers the potato";
    ASSERT_TRUE(s.stepUntil([&] { return heldFood() == "Potato"; }, 60)) << "the potato in the paws";
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("level_end") == 1; }, 60)) << "quest 1 won";
    EXPECT_TRUE(localData().GetQuestDataById(1)->Completed);
    // The completion notice ends and the chain moves on to the next quest.
    EXPECT_TRUE(s.stepUntil([&] { return quests().CurrentQuest() == 2; }, 60 * 6));
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("level_start") == 2; }, 60)) << "quest 2 starts";
}

// Into the mini-game entrance in the storage, through the list, the how-to card and the free first boost, and
// across the cheese-hunt stage to every cheese it shows; the win popup's reward comes to the paws.
void FirstLaunchScript::winsTheCheeseHunt() {
    const auto listShown = [&] { return s.shown<UIPopupMiniGame>(); };
    ASSERT_TRUE(s.walkTo({-10.5f, 0.0f, 12.5f}, 0.3f, listShown)) << "to the entrance's mat";
    ASSERT_TRUE(s.stepUntil(listShown, 120)) << "the entrance opens the list";
    MiniGameItemView* cheeseHunt = nullptr;
    ASSERT_TRUE(s.stepUntil(
        [&] {
            for (MiniGameItemView* cell : s.engine.scenes().findObjectsOfType<MiniGameItemView>()) {
                cheeseHunt = cell->Index == 1 ? cell : cheeseHunt;
            }
            return cheeseHunt != nullptr;
        },
        120));
    ASSERT_TRUE(s.tapButton(cheeseHunt->BtnEnter)) << "the cheese hunt's play button";
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupTutorialMiniGame>(); }, 60 * 5)) << "the how-to card";
    ASSERT_TRUE(s.tapButton(s.view<UIPopupTutorialMiniGame>()->BtnGotIt, 60 * 5));
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupBoostMiniGame>(); }, 120)) << "the boost offer";
    ASSERT_TRUE(s.tapButton(s.view<UIPopupBoostMiniGame>()->BtnBoostSpeed)) << "the first boost is free";
    ASSERT_TRUE(s.stepUntil([&] { return s.analyticsCount("minigame_start") == 1; }, 60 * 6)) << "the countdown";

    const auto won = [&] { return s.shown<UIPopupWinMiniGame>(); };
    for (int cheese = 0; cheese < 10 && !won(); ++cheese) {
        MiniGameTouchItem* nearest = nullptr;
        const engine::Vector3 at = s.rat()->transform().position();
        for (MiniGameTouchItem* item : s.engine.scenes().findObjectsOfType<MiniGameTouchItem>()) {
            const auto d = glm::distance(item->transform().position(), at);
            if (!nearest || d < glm::distance(nearest->transform().position(), at)) {
                nearest = item;
            }
        }
        ASSERT_NE(nearest, nullptr) << "a cheese on the stage";
        const engine::Weak<MiniGameTouchItem> target(nearest);
        ASSERT_TRUE(s.walkTo(nearest->transform().position(), 0.3f,
                             [&] { return !target || !target->gameObject().activeInHierarchy() || won(); }))
            << "to cheese " << cheese;
    }
    ASSERT_TRUE(s.stepUntil(won, 120)) << "every cheese within the clock wins";
    EXPECT_EQ(s.analyticsCount("minigame_complete"), 2) << "the service's and the win popup's";
    EXPECT_EQ(s.analyticsCount("minigame_time"), 1);
    // The win popup asks for an ad break; whether one shows depends on how long ago the last one did (the
    // spacing runs on the frames' time, and the walks take a few frames more or less with each compiler's
    // floating point). The tap closes one that covers the claim.
    ASSERT_TRUE(s.tapButton(s.view<UIPopupWinMiniGame>()->BtnClaim));
    const engine::Vector3 back{-9.0f, 0.0f, 12.5f};
    ASSERT_TRUE(s.stepUntil(
        [&] { return glm::distance(s.rat()->transform().position(), back) < 0.3f && s.shown<GameplayInputView>(); },
        60 * 6))
        << "back in the storage";
    EXPECT_TRUE(s.stepUntil([&] { return heldFood() == "RibsBBQ"; }, 60 * 2)) << "the A+ reward in the paws";
    const auto record = localData().GetMiniGameDataById(1);
    EXPECT_EQ(record->MiniGameAttempts, 1);
    EXPECT_LT(record->MiniGameBestTime, 60.0f);
    EXPECT_EQ(record->MiniGameBestProgress, 10);
}

// Back past the chef, the reward food in its paws, and up to rat child 2: the heads-up display offers the feed,
// and the ribs' 25 experience points lift the child from level 1 to 2. Caught, the rat would drop the food, so
// the player waits out of the chef's sight in the storage, behind the kitchen wall, and crosses the kitchen the
// moment the chef settles at the prep counter or the stove to work, with its back to the way through.
void FirstLaunchScript::carriesTheRewardHomeAndFeedsARatChild() {
    PlayerControl& rat = *s.rat();
    ChiefBehaviourController& chef = *s.engine.scenes().findObjectOfType<ChiefBehaviourController>();
    const auto caught = [&] { return rat.IsDead; };
    const engine::Vector3 prepCounter = s.world("Kitchen/ChefWorkPoints/PrepCounter")->transform().position();
    const engine::Vector3 stove = s.world("Kitchen/ChefWorkPoints/Stove")->transform().position();
    engine::Vector3 chefWas = chef.transform().position();
    bool chefWasStill = true;
    const auto chefSettlesAtANorthCounter = [&] {
        const engine::Vector3 at = chef.transform().position();
        const bool still = glm::distance(at, chefWas) < 0.001f;
        const bool settles = still && !chefWasStill;
        chefWas = at;
        chefWasStill = still;
        const engine::GameObject* doing = chef.CurrentBehaviour();
        const bool working = doing && (doing->name() == "Prepare" || doing->name() == "Cook");
        const bool atACounter = glm::distance(at, prepCounter) < 0.3f || glm::distance(at, stove) < 0.3f;
        return settles && working && atACounter;
    };
    // Round the teleport pad to the corner behind the wall's south half: the doorway shows the kitchen only far
    // beyond the chef's eight metres of sight from there.
    ASSERT_TRUE(s.walkTo({-6.6f, 0.0f, 11.5f}, 0.3f, caught) && !rat.IsDead) << "along the wall";
    ASSERT_TRUE(s.walkTo({-6.45f, 0.0f, 8.6f}, 0.2f, caught) && !rat.IsDead) << "to the hiding place";
    ASSERT_TRUE(s.stepUntil(chefSettlesAtANorthCounter, 60 * 120)) << "the chef never settled to work";
    ASSERT_FALSE(rat.IsDead);
    const std::vector<engine::Vector3> route{{-7.0f, 0.0f, 12.8f}, {-5.0f, 0.0f, 12.8f}, {2.8f, 0.0f, 9.0f},
                                             {2.8f, 0.0f, 4.0f},   {-4.0f, 0.0f, 2.0f},  {-7.0f, 0.0f, 2.0f},
                                             {-11.0f, 0.0f, 4.2f}};
    for (const engine::Vector3& p : route) {
        ASSERT_TRUE(s.walkTo(p, 0.35f, caught) && !rat.IsDead) << "caught on the way home, at " << p.x << ", " << p.z;
    }
    ASSERT_EQ(heldFood(), "RibsBBQ") << "the reward still in the paws";

    const std::int32_t levelUps = s.analyticsCount("rat_level_up");
    GameplayInputView& hud = *s.view<GameplayInputView>();
    ASSERT_TRUE(s.walkTo({-11.0f, 0.0f, 5.6f}, 0.1f, [&] { return hud.BtnFeed->gameObject().activeInHierarchy(); }))
        << "up to rat child 2";
    ASSERT_TRUE(s.tapButton(hud.BtnFeed)) << "the feed button";
    EXPECT_EQ(heldFood(), "");
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<UIPopupLevelUp>(); }, 600)) << "rat child 2 levels up";
    EXPECT_EQ(localData().GetRatDataById(2)->Level, 2);
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("rat_level_up") == levelUps + 1; }, 60));
    ASSERT_TRUE(s.tapButton(s.view<UIPopupLevelUp>()->BtnClaim));
    EXPECT_TRUE(s.stepUntil([&] { return s.shown<GameplayInputView>(); }, 300));
}

TEST_F(FirstTimeSession, FromTheSplashThroughTheTutorialIntoTheRestaurantAndOn) {
    ASSERT_NO_FATAL_FAILURE(player.bootToTheHomeScreenAndPlay());
    ASSERT_NO_FATAL_FAILURE(player.playTheHomeLessons());
    ASSERT_NO_FATAL_FAILURE(player.playTheOutsideLessons());
    ASSERT_NO_FATAL_FAILURE(player.isChasedAndCaughtByTheChef());
    ASSERT_NO_FATAL_FAILURE(player.buysADecoration());
    ASSERT_NO_FATAL_FAILURE(player.sneaksIntoTheStorage());
    ASSERT_NO_FATAL_FAILURE(player.grabsFoodAndCompletesTheFirstQuest());
    ASSERT_NO_FATAL_FAILURE(player.winsTheCheeseHunt());
    ASSERT_NO_FATAL_FAILURE(player.carriesTheRewardHomeAndFeedsARatChild());
    const std::int32_t coins = player.gameData().CurrentCoin;

    // Quitting saves every document to the preference file in the data folder.
    s.quit();
    const nlohmann::json tutorial = player.savedDocument("TutorialData");
    for (const char* flag : {"IsIntroPlayed", "TutorialWelcome", "TutorialLook", "TutorialMovement", "TutorialFeed",
                             "TutorialDecor", "TutorialGoOutside", "TutorialThrowAtChef", "TutorialCompleted"}) {
        EXPECT_EQ(tutorial.value(flag, false), true) << flag << " in " << tutorial.dump();
    }
    const nlohmann::json game = player.savedDocument("GameData");
    EXPECT_EQ(game.at("CurrentCoin").get<std::int32_t>(), coins);
    std::map<std::int32_t, std::int32_t> ratLevels;
    for (const auto& child : game.at("RatChildDatas")) {
        ratLevels[child.at("Id").get<std::int32_t>()] = child.at("Level").get<std::int32_t>();
    }
    EXPECT_EQ(ratLevels[1], 2) << "fed in the lesson";
    EXPECT_EQ(ratLevels[2], 2) << "fed the mini-game's reward";
    bool bedSaved = false;
    for (const auto& decor : game.at("LocalDecorData")) {
        bedSaved = bedSaved || (decor.at("Id") == 1 && decor.at("Unlocked") == true);
    }
    EXPECT_TRUE(bedSaved) << game.dump();
    const nlohmann::json quests = player.savedDocument("ListQuestData");
    bool questSaved = false;
    for (const auto& quest : quests.at("ListQuest")) {
        questSaved = questSaved || (quest.at("CurrentQuest") == 1 && quest.at("Completed") == true);
    }
    EXPECT_TRUE(questSaved) << quests.dump();
    const nlohmann::json miniGames = player.savedDocument("ListMiniGameData");
    bool cheeseHuntSaved = false;
    for (const auto& record : miniGames.at("ListMiniGame")) {
        cheeseHuntSaved = cheeseHuntSaved || (record.at("MiniGameId") == 1 && record.at("MiniGameAttempts") == 1 &&
                                              record.at("MiniGameBestProgress") == 10 &&
                                              record.at("MiniGameBestTime").get<float>() < 60.0f);
    }
    EXPECT_TRUE(cheeseHuntSaved) << miniGames.dump();
    const auto prefs = nlohmann::json::parse(s.preferenceFile()).at("values");
    EXPECT_TRUE(prefs.contains("first_open_date"));
    EXPECT_TRUE(prefs.contains("tut_tap_btn_look_around"));
    EXPECT_TRUE(prefs.contains("tut_tap_btn_move_around"));
}

// Two fresh engines and data folders, one seed, one calendar, one script: the same end, down to the saved bytes
// and where every walker stands.
TEST(HeadlessDeterminism, TheSameScriptedFirstLaunchEndsInTheSameStateTwice) {
    const auto play = [] {
        HeadlessSession session("rr-determinism", 77);
        FirstLaunchScript player(session);
        EXPECT_NO_FATAL_FAILURE(player.bootToTheHomeScreenAndPlay());
        EXPECT_NO_FATAL_FAILURE(player.playTheHomeLessons());
        session.runSeconds(5.0); // the chef, the dog, the customers and the vacuum go about their routines
        session.quit();
        return session.endState();
    };
    const std::string first = play();
    const std::string second = play();
    EXPECT_NE(first.find("file prefs.json"), std::string::npos) << first;
    EXPECT_NE(first.find("agent Chef"), std::string::npos) << first;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("agent Dog"), std::string::npos) << first;
}

} // namespace
} // namespace game::testing
