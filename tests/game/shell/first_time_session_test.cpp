#include "game/items/feeddable_item.h"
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

#include <gtest/gtest.h>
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

TEST_F(FirstTimeSession, FromTheSplashThroughTheTutorialIntoTheRestaurantAndOn) {
    ASSERT_NO_FATAL_FAILURE(player.bootToTheHomeScreenAndPlay());
    ASSERT_NO_FATAL_FAILURE(player.playTheHomeLessons());
    ASSERT_NO_FATAL_FAILURE(player.playTheOutsideLessons());
    ASSERT_NO_FATAL_FAILURE(player.isChasedAndCaughtByTheChef());
    ASSERT_NO_FATAL_FAILURE(player.buysADecoration());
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
    bool bedSaved = false;
    for (const auto& decor : game.at("LocalDecorData")) {
        bedSaved = bedSaved || (decor.at("Id") == 1 && decor.at("Unlocked") == true);
    }
    EXPECT_TRUE(bedSaved) << game.dump();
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
