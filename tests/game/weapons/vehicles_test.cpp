/*
 * Follows the rat through walking into a vehicle's zone, entering, driving or flying, and leaving
 * or dying. Walking is imitated by switching the zone's collider, entering and leaving by context
 * taps, and driving by scripted keys; results come from the controllers, the bodies and the
 * recorded signals. The usual order is to build the vehicle, run a frame, unlock it, let time pass
 * and only then re-enter the zone. An entry made before the unlock does not count, so skipping
 * that last step leaves the seat without a vehicle.
 */
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/player_signals.h"
#include "vehicle_world.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

using testing::Recorder;
using testing::VehicleWorld;

// Whether the heads-up display would show the enter button, from the signals that show and hide it.
struct EnterButton {
    // The bus is given this object's address, so the object must stay in place and be destroyed
    // before the bus.
    explicit EnterButton(framework::SignalBus& bus) : bus(&bus) {
        bus.Subscribe<&EnterButton::OnShow>(this);
        bus.Subscribe<&EnterButton::OnHide>(this);
    }
    // Unsubscribing keeps later signals from reaching a destroyed listener.
    ~EnterButton() {
        bus->TryUnsubscribe<&EnterButton::OnShow>(this);
        bus->TryUnsubscribe<&EnterButton::OnHide>(this);
    }
    // A copy would never have subscribed itself, yet its destructor would still try to
    // unsubscribe.
    EnterButton(const EnterButton&) = delete;
    EnterButton& operator=(const EnterButton&) = delete;
    void OnShow(const OnContextActiveButtonSignal& s) {
        if (s.type == ButtonType::EnterVehicle) {
            shown = true;
            // Counts each show signal, even when the button is already shown, so a repeated offer
            // is noticed too.
            ++shows;
        }
    }
    // Only a hide meant for the enter button clears the flag; hiding another button leaves it as
    // it was.
    void OnHide(const OnContextDeactivateButtonSignal& s) { shown = shown && s.type != ButtonType::EnterVehicle; }
    framework::SignalBus* bus;
    bool shown = false;
    int shows = 0;
};

class Vehicles : public VehicleWorld {
protected:
    PlayerOnVehicle& seat() { return *control().OnVehicle.get(); }
    // The rat walks out of the vehicle's entry zone and back in.
    void reenter(VehicleBase& vehicle) {
        // The zone is switched instead of moving the rat, so this also works while the rat is
        // seated.
        auto* zone = vehicle.gameObject().findChild("EntryZone")->getComponent<engine::Collider>();
        zone->setEnabled(false);
        engine.runFrames(2);
        zone->setEnabled(true);
        engine.runFrames(2);
    }
    float yawOf(const engine::Transform& t) {
        const engine::Vector3 f = t.forward();
        // Zero faces +z and positive values turn right: a forward of (1, 0, 0) gives 90 degrees.
        // Results lie between -180 and 180, so differences are meaningful only for turns that do
        // not cross that border.
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(Vehicles, ALockedVehicleOffersNothingAndAnUnlockedOneOffersTheEnterButton) {
    // Built on top of the rat, which is therefore inside the zone before the unlock.
    CarController& c = car(ratPosition());
    engine.runSeconds(0.2);
    EXPECT_FALSE(c.IsAvailable);
    EXPECT_FALSE(seat().CurrentVehicle);
    tap(ContextActionType::EnterVehicle); // no vehicle to enter: ignored
    engine.step();
    EXPECT_FALSE(c.IsActive);
    EXPECT_FALSE(control().IsDriving);

    Recorder<OnContextActiveButtonSignal> shown(*bus);
    c.OnAvailableVehicle();
    engine.runSeconds(0.3);
    EXPECT_FALSE(seat().CurrentVehicle) << "the zone counts only entries after the unlock";
    reenter(c);
    EXPECT_EQ(seat().CurrentVehicle.get(), &c);
    bool offered = false;
    // Other buttons use the same signal, so the list is searched for the enter button instead of
    // checking its length.
    for (const auto& s : shown.seen) {
        offered = offered || s.type == ButtonType::EnterVehicle;
    }
    EXPECT_TRUE(offered);
}

// Entering parks the rat on the seat; the keyboard's axes then drive the car forward and turn it right; leaving
// hands the rat its body back while the seat still knows the vehicle.
TEST_F(Vehicles, TheCarDrivesForwardAndTurnsUnderTheAxesAndTheRatEntersAndLeaves) {
    // With the zone reaching 1.5 m from the car's centre, a car 1 m ahead still has the rat
    // inside.
    CarController& c = car(ratPosition() + engine::Vector3{0, 0, 1.0f});
    engine.step(); // a vehicle starts locked
    c.OnAvailableVehicle();
    engine.runSeconds(0.3);
    reenter(c);
    ASSERT_EQ(seat().CurrentVehicle.get(), &c);
    Recorder<OnPlayerEnterVehicle> entered(*bus);
    tap(ContextActionType::EnterVehicle);
    engine.step();
    ASSERT_EQ(entered.seen.size(), 1u);
    EXPECT_TRUE(c.IsActive);
    EXPECT_TRUE(control().IsDriving);
    // The two bodies swap roles: the rat's is no longer simulated and follows the seat, while the
    // car's is now moved by physics.
    EXPECT_TRUE(control().Rigid->isKinematic());
    EXPECT_FALSE(c.Rigid->isKinematic());
    EXPECT_FALSE(c.Col->enabled());
    EXPECT_TRUE(c.Wheels[0].WheelCollider->enabled());
    EXPECT_LT(glm::length(world.rat->transform().position() - c.SitPosition->transform().position()), 0.05f);
    engine.runSeconds(1.0); // settles on its wheels, braking with no throttle

    // Measured after settling, so the drop onto the wheels does not count as driving.
    const engine::Vector3 start = c.transform().position();
    const float startYaw = yawOf(c.transform());
    script.press(at(0.0), "<Keyboard>/w").release(at(2.0), "<Keyboard>/w");
    engine.runSeconds(2.0);
    const engine::Vector3 ahead = c.transform().position() - start;
    EXPECT_GT(ahead.z, 1.0f) << "forward along the car";
    // Sideways drift may be at most 30 percent of the way forward, for example 0.6 m on a 2 m
    // drive.
    EXPECT_LT(std::abs(ahead.x), 0.3f * ahead.z);
    EXPECT_GT(c.moveInput, 0.5f);
    EXPECT_LT(glm::length(world.rat->transform().position() - c.SitPosition->transform().position()), 0.1f)
        << "the rat rides along";

    // Both keys are held together because the car has to roll for its steered wheels to turn it.
    script.press(at(0.0), "<Keyboard>/w").press(at(0.0), "<Keyboard>/d");
    script.release(at(2.0), "<Keyboard>/w").release(at(2.0), "<Keyboard>/d");
    engine.runSeconds(2.0);
    EXPECT_GT(yawOf(c.transform()) - startYaw, 15.0f) << "turned to the right";
    EXPECT_GT(c.Wheels[0].WheelCollider->steerAngle(), 20.0f);
    EXPECT_FLOAT_EQ(c.Wheels[2].WheelCollider->steerAngle(), 0.0f) << "rear wheels do not steer";

    engine.runSeconds(2.0);
    EXPECT_LT(glm::length(c.Rigid->velocity()), 0.3f) << "brakes by itself with no throttle";

    // Made just before leaving, so it cannot pick up button signals from the entry.
    Recorder<OnContextActiveButtonSignal> shown(*bus);
    tap(ContextActionType::ExitVehicle);
    engine.step();
    EXPECT_FALSE(c.IsActive);
    EXPECT_FALSE(control().IsDriving);
    // Leaving undoes the swap: the rat's body is simulated again, the car's collider returns and
    // its wheels go off.
    EXPECT_FALSE(control().Rigid->isKinematic());
    EXPECT_TRUE(c.Col->enabled());
    EXPECT_FALSE(c.Wheels[0].WheelCollider->enabled());
    bool normal = false;
    for (const auto& s : shown.seen) {
        normal = normal || s.type == ButtonType::GroupButtonNormal;
    }
    EXPECT_TRUE(normal);
}

TEST_F(Vehicles, TheGliderFliesWhereTheCameraLooksAndTheRatLeavesIt) {
    GliderController& g = glider(ratPosition() + engine::Vector3{0, 0, 0.5f});
    engine.step();
    g.OnAvailableVehicle();
    engine.runSeconds(0.3);
    reenter(g);
    ASSERT_EQ(seat().CurrentVehicle.get(), &g);
    tap(ContextActionType::EnterVehicle);
    engine.step();
    EXPECT_TRUE(g.IsActive);
    EXPECT_TRUE(control().IsGliding);
    // Lifted 3 m so that the flight is not cut short by the ground; the start is taken after the
    // lift.
    g.transform().setPosition(g.transform().position() + engine::Vector3{0, 3.0f, 0});
    const engine::Vector3 start = g.transform().position();
    engine::Transform& lens = control().MainCamera->transform();
    engine.runSeconds(1.0);
    const engine::Vector3 look = lens.forward();
    const engine::Vector3 moved = g.transform().position() - start;
    // At 3 m/s one second covers about 3 m, so half of that leaves room for getting up to speed.
    EXPECT_GT(glm::length(moved), 1.5f);
    // Height is dropped from both directions, so only the heading is compared. A dot product above
    // 0.9 means they differ by less than about 26 degrees.
    const engine::Vector3 flat = glm::normalize(engine::Vector3{look.x, 0, look.z});
    EXPECT_GT(glm::dot(glm::normalize(engine::Vector3{moved.x, 0, moved.z}), flat), 0.9f) << "along the camera";
    EXPECT_NEAR(glm::length(g.rb->velocity()), g.forwardSpeed, 0.2f);

    g.SpinOut();
    EXPECT_TRUE(g.spinningOut);
    EXPECT_FLOAT_EQ(g.forwardSpeed, g.originalForwardSpeed * g.spinBoostMultiplier);
    // The boost is taken from the original speed: with 3 m/s and a factor of 2, two spins must
    // give 6 and not 12.
    g.SpinOut(); // a second spin alongside never compounds the boost
    EXPECT_FLOAT_EQ(g.forwardSpeed, g.originalForwardSpeed * g.spinBoostMultiplier);
    // Outlasts the spin, after which the speed must return to its original value.
    engine.runSeconds(4.0);
    EXPECT_FALSE(g.spinningOut);
    EXPECT_FLOAT_EQ(g.forwardSpeed, g.originalForwardSpeed);

    tap(ContextActionType::ExitVehicle);
    engine.step();
    EXPECT_FALSE(g.IsActive);
    EXPECT_FALSE(control().Rigid->isKinematic());
}

// The enter button belongs to walking into the zone: neither sitting in the vehicle nor getting out inside its
// zone brings it back, and walking out and in again does.
TEST_F(Vehicles, TheEnterButtonStaysHiddenWhileSeatedAndAfterLeavingInsideTheZone) {
    CarController& c = car(ratPosition() + engine::Vector3{0, 0, 1.0f});
    engine.step();
    c.OnAvailableVehicle();
    engine.runSeconds(0.3);
    // Listens only from here, after the unlock, so the single walk into the zone gives exactly one
    // show.
    EnterButton button(*bus);
    reenter(c);
    ASSERT_TRUE(button.shown);
    ASSERT_EQ(button.shows, 1);

    tap(ContextActionType::EnterVehicle);
    engine.step();
    ASSERT_TRUE(c.IsActive);
    EXPECT_FALSE(button.shown) << "entering hides it";
    // The zone is a child of the car and travels with the seated rat, so driving must not count as
    // a new entry.
    script.press(at(0.0), "<Keyboard>/w").release(at(1.0), "<Keyboard>/w");
    engine.runSeconds(1.5);
    EXPECT_FALSE(button.shown) << "not while seated";
    EXPECT_EQ(button.shows, 1);

    tap(ContextActionType::ExitVehicle);
    engine.step();
    ASSERT_FALSE(c.IsActive);
    // Time for a late offer to appear, since the rat gets out inside the zone without crossing its
    // edge.
    engine.runSeconds(1.0);
    EXPECT_FALSE(button.shown) << "not after leaving inside the zone";
    EXPECT_EQ(button.shows, 1);
    EXPECT_EQ(seat().CurrentVehicle.get(), &c) << "the seat still knows the vehicle";

    reenter(c);
    EXPECT_TRUE(button.shown) << "back after walking out and in";
}

// Driving into another vehicle's zone offers nothing: a seated rat gets off first.
TEST_F(Vehicles, ASeatedRatIsOfferedNoOtherVehicle) {
    CarController& c = car(ratPosition() + engine::Vector3{0, 0, 1.0f});
    // The glider's zone spans 0 to 3 m ahead and the car's seat is at 1 m, so the seated rat is
    // within it and re-entering really is an overlap.
    GliderController& g = glider(ratPosition() + engine::Vector3{0, 0, 1.5f});
    engine.step();
    c.OnAvailableVehicle();
    engine.runSeconds(0.3);
    reenter(c);
    tap(ContextActionType::EnterVehicle);
    engine.step();
    ASSERT_TRUE(c.IsActive);
    // Unlocked only once the rat is seated, so the car was the only vehicle it could have entered.
    g.OnAvailableVehicle();
    engine.runSeconds(0.3);
    EnterButton button(*bus);
    reenter(g);
    EXPECT_EQ(button.shows, 0);
    EXPECT_EQ(seat().CurrentVehicle.get(), &c);
}

// A rat that dies out of any vehicle still makes every vehicle run its exit and gets its normal buttons back.
TEST_F(Vehicles, ADeathOutsideAVehicleResetsTheVehiclesAndButtons) {
    // The zone ends 2.5 m from the rat, so the seat never learns of this car.
    CarController& c = car(ratPosition() + engine::Vector3{4.0f, 0, 0});
    engine.step();
    c.OnAvailableVehicle();
    engine.runSeconds(0.3);
    // Marked active by hand, without an entry, so that the exit on death has a visible state to
    // reset.
    c.IsActive = true;
    Recorder<OnPlayerExitVehicle> exits(*bus);
    Recorder<OnContextActiveButtonSignal> shown(*bus);
    bus->Fire(OnPlayerDie{});
    EXPECT_EQ(exits.seen.size(), 1u);
    EXPECT_FALSE(c.IsActive);
    // Must hold before the last element is read, since back() on an empty vector is undefined.
    ASSERT_FALSE(shown.seen.empty());
    EXPECT_EQ(shown.seen.back().type, ButtonType::GroupButtonNormal);
}

} // namespace
} // namespace game
