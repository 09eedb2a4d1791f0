#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/player/player_control.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/ui/gameplay/gameplay_input_view.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game in the world for a player who has had every lesson: the heads-up display's decor button
// follows the rat in and out of its house.
class RatHouseHud : public testing::InWorld {
protected:
    RatHouseHud() {
        savedTutorial = R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,)"
                        R"("TutorialFeed":true,"TutorialDecor":true,"TutorialGoOutside":true,)"
                        R"("TutorialThrowAtChef":true,"TutorialCompleted":true,"IsIntroPlayed":true})";
    }
    void SetUp() override {
        InWorld::SetUp();
        rat = engine.scenes().findObjectOfType<PlayerControl>();
        ASSERT_NE(rat, nullptr);
    }
    bool decorShown() {
        engine::UiAutomation ui(engine, engine.extension<engine::UiSystem>());
        return ui.find("BtnDecor") != nullptr;
    }
    void putRat(engine::Vector3 at) {
        rat->transform().setPosition(at);
        engine.runSeconds(0.3);
    }
    PlayerControl* rat = nullptr;
    const engine::Vector3 inHouse{-11.0f, 0.05f, 4.0f};
    const engine::Vector3 inDiningRoom{2.0f, 0.05f, 2.0f};
};

// The house's own trigger fires before the heads-up display is first open; a returning player gets the button
// from the tutorial chain's last home steps, which show it once the display is up.
TEST_F(RatHouseHud, ARatThatStartsAtHomeHasTheDecorButtonWhichFollowsItOutAndIn) {
    ASSERT_TRUE(shown<GameplayInputView>());
    EXPECT_TRUE(decorShown());
    putRat(inDiningRoom);
    EXPECT_FALSE(decorShown());
    putRat(inHouse);
    EXPECT_TRUE(decorShown());
}

TEST_F(RatHouseHud, ARatRevivedAtHomeHasTheDecorButtonWhereverItDied) {
    for (const engine::Vector3 diedAt : {inDiningRoom, inHouse}) {
        putRat(diedAt);
        {
            engine::Scheduler::Scope inside(engine.scheduler());
            bus->Fire(OnPlayerDie{});
        }
        engine.runSeconds(0.5);
        {
            engine::Scheduler::Scope inside(engine.scheduler());
            bus->Fire(OnPlayerRevive{});
        }
        engine.runSeconds(0.5);
        EXPECT_TRUE(decorShown()) << "revived at the spawn point, inside the house, after dying at x " << diedAt.x;
    }
}

TEST_F(RatHouseHud, ARatTeleportedHomeHasTheDecorButton) {
    putRat({14.5f, 0.05f, -2.5f}); // on the dining room's pad, which leads to the rat house
    ASSERT_FALSE(decorShown());
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        bus->Fire(OnStartTeleport{});
    }
    engine.runSeconds(3.0);
    ASSERT_LT(rat->transform().position().x, -6.5f) << "arrived in the rat house";
    EXPECT_TRUE(decorShown());
}

} // namespace
} // namespace game
