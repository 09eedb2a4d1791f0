/*
 * Checks that the display is connected to the running game and not just to a test fixture's
 * services. It takes the balance service from the main scene's container, changes the coins and
 * compares the label with the service.
 */
#include "engine/ui/graphic.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/in_world_fixture.h"
#include "game/ui/gameplay/gameplay_input_view.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game played into the world: the restaurant is played through the heads-up display.
class HudInWorld : public testing::InWorld {};

TEST_F(HudInWorld, TheWorldIsPlayedThroughTheHeadsUpDisplayWhoseCoinCounterFollowsTheBalance) {
    ASSERT_TRUE(shown<GameplayInputView>());
    auto localData =
        engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<LocalDataHandleService>();
    engine::UiAutomation automation(engine, engine.extension<engine::UiSystem>());
    engine::GameObject* coins = automation.find("TxtCoin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getComponent<engine::Text>()->text, std::to_string(localData->CurrentCoin()));
    {
        // The change runs inside the engine's scheduler, and the braces end that scope before the
        // label is read.
        engine::Scheduler::Scope inside(engine.scheduler());
        // Widened first, so the sum is made in 64 bits.
        localData->SetCurrentCoin(std::int64_t{localData->CurrentCoin()} + 45);
    }
    EXPECT_EQ(coins->getComponent<engine::Text>()->text, std::to_string(localData->CurrentCoin()));
    EXPECT_NE(automation.find("BtnJump"), nullptr);
}

} // namespace
} // namespace game
