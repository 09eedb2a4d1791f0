/*
 * Checks that the shipped weapon table agrees with the code, and that the world's reward spots
 * unlock the right vehicles. The first test walks the table: each row's key loads a template, and
 * the weapon component on its root has to match the row's name and id. The second test runs in the
 * world that EnvWorld has already built and injected, and calls the two vehicle spots' callbacks
 * one at a time to see which vehicle each one frees.
 */
#include "engine/assets/asset.h"
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "game/items/reward_trigger.h"
#include "game/tables/weapon_blueprint.h"
#include "game/vehicles/car_controller.h"
#include "game/vehicles/glider_controller.h"
#include "game/vehicles/vehicle_trigger.h"
#include "game/weapons/bullets.h"
#include "game/weapons/throw_weapons.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/weapons/weapon_templates.h"
#include "../player/hand_services.h"
#include "../world/env_fixture.h"

#include <boost/describe/enum_from_string.hpp>
#include <gtest/gtest.h>

namespace game {
namespace {

// Every row of the weapon table names a template that builds that weapon; the physic weapons' bullets exist.
TEST(WeaponTemplates, EveryRowOfTheWeaponTableHasItsWeapon) {
    engine::Engine engine;
    engine::AssetStore store{engine};
    // Has to run before the loop, whose loads look the weapons up by the keys registered here.
    AddWeaponTemplates(store);
    const auto table = testing::loadTable<WeaponBlueprint>("WeaponData");
    ASSERT_EQ(table->Count(), 18u);
    for (const auto& [id, row] : *table) {
        SCOPED_TRACE(row.TemplateKey);
        auto handle = store.loadAsset<engine::ObjectTemplate>(row.TemplateKey);
        // Finishes the load at once: no frames run in this test, and the result is read on the
        // next line.
        store.completeNow(handle);
        ASSERT_NE(handle.result(), nullptr);
        const auto* weapon = handle.result()->root()->getComponent<WeaponBase>();
        ASSERT_NE(weapon, nullptr);
        WeaponName name{};
        ASSERT_TRUE(boost::describe::enum_from_string(row.WeaponName.c_str(), name));
        EXPECT_EQ(weapon->WeaponName, name);
        // The enumerator's number doubles as the table id, so the two have to change together.
        // LongBow, for example, is the weapon handed over by id 17.
        EXPECT_EQ(static_cast<int>(name), id);
        EXPECT_EQ(weapon->ItemType(), ItemType::Weapon);
        // The cast gives null for the other kinds of weapon, which skip the bullet check.
        if (const auto* gun = dynamic_cast<const PhysicWeapon*>(weapon)) {
            auto bullet = store.loadAsset<engine::ObjectTemplate>(gun->BulletName);
            store.completeNow(bullet);
            ASSERT_NE(bullet.result(), nullptr);
            EXPECT_NE(bullet.result()->root()->getComponent<BulletBase>(), nullptr);
        }
    }
}

using testing::EnvWorld;

// The world file puts the spots and the two vehicles where the rat can reach them, each spot wired to its
// vehicle.
TEST_F(EnvWorld, TheRewardSpotsAndVehiclesStandInTheWorldWiredToEachOther) {
    // The lookup throws when either the object or the component on it is absent, so not throwing
    // proves both.
    EXPECT_NO_THROW(component<RewardBoxTrigger>("RewardSpots/Spot1"));
    EXPECT_NO_THROW(component<VendingMachineTrigger>("RewardSpots/Spot2"));
    EXPECT_NO_THROW(component<ItemRewardTrigger>("RewardSpots/Spot5"));
    EXPECT_NO_THROW(component<ItemRewardSpawner>("RewardSpots/PedestalRefill"));
    auto& carSpot = component<VehicleRewardTrigger>("RewardSpots/Spot3");
    auto& gliderSpot = component<VehicleRewardTrigger>("RewardSpots/Spot4");
    auto& car = component<CarController>("Vehicles/CarZone/CarSpawnPoint/Car");
    auto& glider = component<GliderController>("Vehicles/GliderZone/GliderSpawnPoint/Glider");
    EXPECT_EQ(carSpot.Type, VehicleType::Car);
    EXPECT_EQ(gliderSpot.Type, VehicleType::Glider);
    EXPECT_EQ(car.Wheels.size(), 4u);
    EXPECT_TRUE(car.Control) << "driven from the on-screen buttons in play";
    EXPECT_NO_THROW(component<VehicleTrigger>("Vehicles/CarZone/CarSpawnPoint/Car/EntryZone"));
    EXPECT_FALSE(car.IsAvailable);
    EXPECT_FALSE(glider.IsAvailable);
    ASSERT_EQ(carSpot.ActiveCar.size(), 1u);
    ASSERT_EQ(gliderSpot.ActiveCar.size(), 1u);
    // Called one at a time, with the glider checked in between, so crossed wires or a callback
    // that frees both vehicles would show.
    carSpot.ActiveCar[0]();
    EXPECT_TRUE(car.IsAvailable);
    EXPECT_FALSE(glider.IsAvailable);
    EXPECT_FALSE(car.Effect->activeSelf()) << "the locked marker goes";
    gliderSpot.ActiveCar[0]();
    EXPECT_TRUE(glider.IsAvailable);
    // The car stands on the floor, the glider on the shelf top the rat climbs to.
    EXPECT_LT(car.transform().position().y, 0.6f);
    EXPECT_GT(glider.transform().position().y, 3.4f);
}

} // namespace
} // namespace game
