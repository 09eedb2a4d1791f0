/*
 * Runs the vehicle buttons in the full game world, from the unlocked car to leaving it again. Game
 * objects are looked up by scene path and changed directly only to unlock the car and place the
 * rat; entering and leaving then go through real clicks on the display. Each stage depends on the
 * one before, so preconditions use ASSERT and stop the test.
 */
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/items/reward_trigger.h"
#include "game/player/player_control.h"
#include "game/shell/in_world_fixture.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/player_on_vehicle.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game in the world: the car paid for at its spot is entered, driven and left through the heads-up
// display's buttons.
class VehicleHud : public testing::InWorld {};

TEST_F(VehicleHud, TheCarIsEnteredDrivenAndLeftThroughTheHeadsUpDisplay) {
    engine::Scene* env = engine.scenes().getSceneByName("Env");
    ASSERT_NE(env, nullptr);
    auto* car = env->find("Vehicles/CarZone/CarSpawnPoint/Car")->getComponent<CarController>();
    auto* spot = env->find("RewardSpots/Spot3")->getComponent<VehicleRewardTrigger>();
    auto* rat = engine.scenes().findObjectOfType<PlayerControl>();
    ASSERT_TRUE(car && spot && rat);
    // Runs the spot's unlock callbacks directly, which spares the countdown and the ad.
    for (const auto& unlock : spot->ActiveCar) {
        unlock();
    }
    ASSERT_TRUE(car->IsAvailable);
    // The unlock settles before the rat arrives, because the zone counts only entries made after
    // it.
    engine.runSeconds(0.2);
    // Beside the car, 0.8 m to its right, whichever way the scene has turned it.
    rat->transform().setPosition(car->transform().position() + car->transform().right() * 0.8f);
    engine.runSeconds(0.5);
    ASSERT_EQ(rat->OnVehicle->CurrentVehicle.get(), car);

    engine::UiAutomation ui(engine, engine.extension<engine::UiSystem>());
    ASSERT_TRUE(ui.click("BtnEnterVehicle"));
    engine.step();
    EXPECT_TRUE(car->IsActive);
    EXPECT_TRUE(rat->IsDriving);
    engine.runSeconds(0.5);
    EXPECT_EQ(ui.find("BtnEnterVehicle"), nullptr) << "not offered while seated";
    engine::GameObject* gas = ui.find("BtnGas");
    ASSERT_NE(gas, nullptr) << "the car's buttons show";
    EXPECT_EQ(ui.find("BtnSpin"), nullptr) << "and not the glider's";
    // Being found is not enough: the button must also be open to a press.
    EXPECT_TRUE(ui.isReachable(*gas));
    ASSERT_TRUE(ui.click("BtnExitVehicle"));
    engine.step();
    EXPECT_FALSE(car->IsActive);
    EXPECT_FALSE(rat->IsDriving);
    // Gives the display time to bring the button back wrongly before its absence is checked.
    engine.runSeconds(0.5);
    EXPECT_EQ(ui.find("BtnEnterVehicle"), nullptr) << "not back while the rat is still in the zone";
}

} // namespace
} // namespace game
