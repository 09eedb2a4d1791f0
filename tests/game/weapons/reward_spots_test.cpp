/*
 * Exercises the reward spots in a small simulated world where the rat stands inside the spot's
 * trigger from the start. Time is advanced by running the engine, and results are read from the
 * spot's fields, the signals on the bus, the fake ad service and the recorded analytics. The order
 * matters: recorders are made before the time they should observe, and a spot's fields are filled
 * before it is injected. The ad outcome is shared state, closed early until a test sets
 * ads->watch.
 */
#include "game/items/feeddable_item.h"
#include "game/items/reward_trigger.h"
#include "../analytics_recorder.h"
#include "vehicle_world.h"

namespace game {
namespace {

using testing::AnalyticsRecorder;
using testing::Recorder;
using testing::VehicleWorld;

class RewardSpots : public VehicleWorld {
protected:
    // A gift box whose trigger holds the rat, with its lock, crack, beam and body, staying after its reward.
    RewardBoxTrigger& giftBox() {
        // Placed exactly on the rat, so the countdown starts without anybody walking: the 2 m zone
        // reaches 1 m to each side.
        engine::GameObject& root = engine.createObject("GiftBox");
        root.transform().setPosition(ratPosition());
        root.setLayer(engine::requireLayer("Trigger"));
        auto& zone = root.addComponent<engine::BoxCollider>();
        zone.setSize({2.0f, 2.0f, 2.0f});
        zone.setIsTrigger(true);
        // Each part hangs under the root, so its position is an offset from the box and not a
        // place in the world.
        auto part = [&](const char* name, engine::Vector3 at) -> engine::GameObject& {
            engine::GameObject& o = engine.createObject(name, &root);
            o.transform().setLocalPosition(at);
            return o;
        };
        auto& box = root.addComponent<RewardBoxTrigger>();
        box.Lock = &part("Lock", {0, 0.3f, 0});
        box.Crack = &part("Crack", {0, 0.3f, 0});
        box.Crack->setActive(false);
        box.Beam = &part("Beam", {0, 0.5f, 0});
        box.Beam->setActive(false);
        box.Body = &part("Body", {0, 0.2f, 0});
        box.SpawnPos = &part("SpawnPos", {0, 0.4f, 0});
        box.JumpPos = &part("JumpPos", {1.5f, 0.1f, 0});
        box.IconAds = &part("IconAds", {0, 0.8f, 0});
        box.NeedDisable = false;
        // Injection comes last, once the parts and settings are in place.
        inject(root);
        return box;
    }

    // The rat walks out of the spot and back in.
    void leaveAndReturn(RewardTriggerBase& spot) {
        // Switching the collider off and on ends and restarts the overlap without moving the rat.
        // The frames after each switch let the physics notice it; without them the two changes
        // could cancel out unseen.
        spot.Col->setEnabled(false);
        engine.runFrames(3);
        spot.Col->setEnabled(true);
        engine.runFrames(3);
    }
};

// The first gift box of a new player is free; the next asks for an advertisement and pays only once one is
// watched: a closed one changes nothing, and coming back asks again at once.
TEST_F(RewardSpots, AGiftBoxPaysOnceFreeThenOnlyAfterAWatchedAd) {
    AnalyticsRecorder analytics;
    RewardBoxTrigger& box = giftBox();
    Recorder<ShowAdsLoadingFillSignal> fill(*bus);
    // One short wait for the trigger to notice the rat and announce its countdown.
    engine.runSeconds(0.1);
    ASSERT_EQ(fill.seen.size(), 1u);
    EXPECT_FLOAT_EQ(fill.seen[0].TrackingThreshold, 3.0f);
    EXPECT_FALSE(fill.seen[0].IsFreeAds);
    EXPECT_FALSE(box.IconAds->activeSelf());
    // Together with the first 0.1 s this makes 2.9 s, just short of the threshold of 3; the next
    // 0.2 s brings it to 3.1.
    engine.runSeconds(2.8);
    EXPECT_FALSE(box.IsGetItem) << "three seconds in the spot";
    engine.runSeconds(0.2);
    EXPECT_TRUE(box.IsGetItem);
    EXPECT_TRUE(ads->asked.empty()) << "free the first time";
    EXPECT_TRUE(analytics.named("rat_view_reward_gift_box").empty());
    EXPECT_TRUE(userData->IsFirstTimeRewardBox);
    EXPECT_FALSE(box.Lock->activeSelf());
    engine.runSeconds(0.3);
    EXPECT_TRUE(box.Beam->activeSelf());
    engine.runSeconds(1.0);
    ASSERT_NE(box.foodObject.get(), nullptr);
    const auto* food = box.foodObject->getComponent<FeeddableItem>();
    ASSERT_NE(food, nullptr);
    // The range check needs the enum's number: both ends, 13 and 17, are allowed.
    const int id = static_cast<int>(food->FoodItem);
    EXPECT_GE(id, 13);
    EXPECT_LE(id, 17);
    engine.runSeconds(1.2);
    EXPECT_FALSE(box.Body->activeSelf()) << "the box is gone once the food has jumped out";

    engine.runSeconds(RewardBoxTrigger::ComebackSeconds);
    EXPECT_TRUE(box.Body->activeSelf());
    EXPECT_FALSE(box.IsGetItem);
    engine.runSeconds(3.2); // the rat is still inside: the countdown runs again and now asks
    ASSERT_EQ(ads->asked.size(), 1u);
    EXPECT_EQ(ads->asked[0], "reward_get_gift_box");
    EXPECT_EQ(analytics.named("rat_view_reward_gift_box").size(), 1u);
    EXPECT_FALSE(box.IsGetItem) << "a closed ad pays nothing";

    leaveAndReturn(box);
    ASSERT_EQ(ads->asked.size(), 2u) << "asked again at once, without a countdown";
    EXPECT_FALSE(box.IsGetItem);

    // The fake reports ads as watched from here on, so the third request is the first one that
    // pays.
    ads->watch = true;
    leaveAndReturn(box);
    ASSERT_EQ(ads->asked.size(), 3u);
    EXPECT_TRUE(box.IsGetItem);
}

// The rat leaves after 2 s with about 1 s left. Had the countdown resumed, the 2.5 s after its
// return would have paid; restarted from 3 s, it pays only once the further 0.6 s makes 3.1 s.
TEST_F(RewardSpots, LeavingDuringTheCountdownRestartsItFromThreeSeconds) {
    RewardBoxTrigger& box = giftBox();
    Recorder<HideAdsLoadingFillSignal> hidden(*bus);
    engine.runSeconds(2.0);
    leaveAndReturn(box);
    EXPECT_EQ(hidden.seen.size(), 1u);
    EXPECT_GT(box.TimeToAds, 2.8f);
    engine.runSeconds(2.5);
    EXPECT_FALSE(box.IsGetItem);
    engine.runSeconds(0.6);
    EXPECT_TRUE(box.IsGetItem);
}

// A watched vehicle advertisement sends the vehicle's event and unlocks it through the spot's scene events.
TEST_F(RewardSpots, AVehicleSpotAlwaysAsksAndUnlocksItsVehicleAfterAWatchedAd) {
    AnalyticsRecorder analytics;
    // The car's own entry zone reaches 1.5 m from its centre, so at 5 m the rat stands in the
    // reward spot alone.
    CarController& c = car(ratPosition() + engine::Vector3{5.0f, 0, 0});
    engine::GameObject& root = engine.createObject("CarSpot");
    root.transform().setPosition(ratPosition());
    auto& zone = root.addComponent<engine::BoxCollider>();
    zone.setSize(engine::Vector3{2.0f});
    zone.setIsTrigger(true);
    auto& spot = root.addComponent<VehicleRewardTrigger>();
    spot.Type = VehicleType::Car;
    // The callback holds the car weakly, so running it after the car is gone does nothing.
    engine::Weak<VehicleBase> vehicle(&c);
    spot.ActiveCar.push_back([vehicle] {
        if (vehicle) {
            vehicle->OnAvailableVehicle();
        }
    });
    inject(root);
    // Long enough for the 3 s countdown. Unlike the gift box, the first visit already asks for an
    // ad, and the closed ad leaves the car locked.
    engine.runSeconds(3.2);
    ASSERT_EQ(ads->asked.size(), 1u);
    EXPECT_EQ(ads->asked[0], "get_reward_ads_vehicle");
    EXPECT_FALSE(c.IsAvailable);
    ads->watch = true;
    leaveAndReturn(spot);
    EXPECT_TRUE(c.IsAvailable);
    EXPECT_EQ(analytics.named("get_car_ads").size(), 1u);
    EXPECT_TRUE(analytics.named("get_paragliding_ads").empty());
}

} // namespace
} // namespace game
