#include "game/items/feeddable_item.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/shell/headless_session.h"
#include "game/shell/state/gameplay_states.h"
#include "game/shell/state/simple_states.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

// A first launch played by its scripted player: milestones in the order a player meets them, each checked
// against what the game reported and kept.
class FirstTimeSession : public ::testing::Test {
protected:
    HeadlessSession s{"rr-first-time"};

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
    nlohmann::json savedDocument(const std::string& name) {
        const auto prefs = nlohmann::json::parse(s.preferenceFile());
        return nlohmann::json::parse(prefs.at("LD-" + name).get<std::string>());
    }

    void bootToTheHomeScreenAndPlay();
    void playTheHomeLessons();
    void playTheOutsideLessons();
};

void FirstTimeSession::bootToTheHomeScreenAndPlay() {
    s.start();
    ASSERT_TRUE(s.stepUntil([&] { return s.shown<HomeScreenView>(); })) << "the home screen after the loading";
    EXPECT_EQ(s.analyticsCount("open_app"), 1);
    ASSERT_TRUE(s.tapWhenShown("playBtn")) << "Play on the home screen";
    ASSERT_TRUE(s.stepUntil([&] { return s.engine.scenes().getSceneByName("Env") != nullptr; }));
    EXPECT_TRUE(s.stepUntil([&] { return s.analyticsCount("tut_open_cutscene") == 1; }, 300))
        << "a first launch plays the intro";
}

void FirstTimeSession::playTheHomeLessons() {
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
}

TEST_F(FirstTimeSession, FromTheSplashThroughTheTutorialIntoTheRestaurantAndOn) {
    bootToTheHomeScreenAndPlay();
    playTheHomeLessons();
}

} // namespace
} // namespace game::testing
