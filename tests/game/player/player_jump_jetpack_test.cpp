/*
 * Drives the rat on the test floor through jumps and jetpack flights and checks its states,
 * motion, fuel and the signals it fires. Input is scripted relative to the present frame, the
 * engine is run, and the state name is sampled along the way. The jetpack tests that need a tank
 * equip it through the signal bus and wait out its one-second grow before pressing fly. Recorders
 * catch only what is fired after they are made, so where each one is created decides what its
 * counts mean.
 */
#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "game/player/player_animation_controller.h"
#include "game/shell/signals/context_signals.h"
#include "player_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::PlayerOnFloor;
using testing::Recorder;

// Adds a frame-by-frame record of the state machine to the floor fixture, so a test can check the
// order of states and not just the last one.
class StateLog : public PlayerOnFloor {
protected:
    // The states seen frame by frame while running, each listed once per stretch, with the highest point.
    std::vector<std::string> run(double seconds) {
        std::vector<std::string> seen;
        // Counts 60 frames to a second, like at() in the base fixture, so scripted times and run
        // lengths agree. Stepping singly keeps a state that lasts one frame from being missed.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            engine.step();
            top = std::max(top, position().y);
            if (seen.empty() || seen.back() != state()) {
                seen.push_back(state());
            }
        }
        return seen;
    }
    // Kept across calls to run within a test, so it is the highest point since the test began.
    float top = 0.0f;
};

TEST_F(StateLog, AJumpRisesFallsAndLands) {
    engine::Animator& animator = *control().AnimationController->animator.get();
    script.tap(at(0.0), "<Keyboard>/space");
    // A tap at 0.0 is due on the very next frame, so one step is enough to leave the ground.
    engine.step();
    EXPECT_EQ(state(), "JumpState");
    EXPECT_TRUE(animator.getBool("isJumping"));
    EXPECT_TRUE(movement().isJumping);
    const auto seen = run(1.5);
    // Repeats are folded, so exactly three entries also mean that the rat did not flicker between
    // falling and standing as it landed.
    EXPECT_EQ(seen, (std::vector<std::string>{"JumpState", "FallState", "IdleState"}));
    // 4.4 m/s up under 9.81 m/s² of gravity: about a metre.
    EXPECT_NEAR(top, 4.4f * 4.4f / (2.0f * 9.81f), 0.15f);
    EXPECT_FALSE(animator.getBool("isJumping"));
    EXPECT_FALSE(movement().isJumping);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
}

TEST_F(StateLog, JumpDoesNothingInTheAirOrWithoutControl) {
    script.tap(at(0.0), "<Keyboard>/space");
    script.tap(at(0.3), "<Keyboard>/space"); // in the air
    // The flight lasts about 2 × 4.4 / 9.81 = 0.9 s, so the tap at 0.3 s and the check at 0.4 s
    // both come before the landing.
    run(0.4);
    EXPECT_NE(state(), "IdleState");
    run(1.2);
    const float landed = position().y;
    EXPECT_EQ(state(), "IdleState");
    // Control is taken away only once the rat stands, so that the missing control is the one thing
    // that can stop this jump.
    control().DisableControl();
    script.tap(at(0.0), "<Keyboard>/space");
    run(0.5);
    EXPECT_EQ(state(), "IdleState");
    EXPECT_NEAR(position().y, landed, 0.01f);
}

TEST_F(StateLog, AWalkingJumpGoesOneAndAHalfTimesAsFast) {
    // The script writes the gamepad value straight into the input system, past the on-screen
    // stick, so the pull has to be set by hand.
    SuperJoystick::PullMagnitude = 1.0f;
    script.set(at(0.0), "<Gamepad>/leftStick", engine::Vector2{0.0f, 1.0f});
    run(0.5);
    EXPECT_NEAR(control().velocity().z, 2.0f, 0.05f);
    script.tap(at(0.0), "<Keyboard>/space");
    // The rise takes 4.4 / 9.81 = 0.45 s, so after 0.2 s the rat is still in JumpState. Its
    // forward speed has gone from 2 to 3 m/s.
    run(0.2);
    EXPECT_EQ(state(), "JumpState");
    EXPECT_NEAR(control().velocity().z, 3.0f, 0.05f);
}

// Equips by firing the signal on the bus instead of calling the jetpack, so its subscription is
// tested along with its handler.
class Jetpack : public StateLog {
protected:
    void equip(bool unlimited = false) {
        OnEquipJetpackSignal signal;
        signal.JetpackUnlimited = unlimited;
        bus->Fire(signal);
    }
};

TEST_F(Jetpack, PutOnAfterItsOneSecondGrowWithAFullTank) {
    // Both recorders must exist before equip(), or signals fired while the jetpack is put on could
    // be missed.
    Recorder<JetpackFillSignal> fills(*bus);
    Recorder<OnContextActiveButtonSignal> shown(*bus);
    equip();
    // The model shows at once, but the jetpack can't be used until the second is over; 0.9 s and
    // 1.1 s lie on either side of that.
    engine.runSeconds(0.9);
    EXPECT_FALSE(jetpack().CanUseJetpack);
    EXPECT_TRUE(jetpack().JetpackVisual->activeSelf());
    engine.runSeconds(0.2);
    EXPECT_TRUE(jetpack().IsAvailable());
    EXPECT_FLOAT_EQ(jetpack().currentTimeFly, 30.0f);
    EXPECT_FLOAT_EQ(jetpack().JetpackVisual->transform().localScale().x, 2.0f);
    ASSERT_EQ(fills.seen.size(), 1u);
    EXPECT_FLOAT_EQ(fills.seen[0].Current, 30.0f);
    EXPECT_FLOAT_EQ(fills.seen[0].Total, 30.0f);
    ASSERT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(shown.seen[0].type, ButtonType::Fly);
}

TEST_F(Jetpack, FliesWhileHeldSlowFallsWhenReleasedAndKeepsFuelOnLanding) {
    equip();
    engine.runSeconds(1.1);
    // Created after the jetpack is on, so the full-tank reading from equipping is not counted
    // among the thrust frames below.
    Recorder<JetpackFillSignal> fills(*bus);
    engine::LogCapture log;
    script.press(at(0.0), "<Keyboard>/f").release(at(2.0), "<Keyboard>/f");
    engine.step();
    EXPECT_EQ(state(), "FlyUpState");
    EXPECT_TRUE(control().IsFlying);
    // With the single step above this makes 121 frames, just enough to include the release at 120.
    // Two seconds of thrust leave 30 - 2 = 28 s of fuel.
    run(2.0);
    EXPECT_EQ(state(), "FlyDownState");
    EXPECT_TRUE(control().IsFlying) << "cleared only when the slow fall ends";
    EXPECT_NEAR(jetpack().currentTimeFly, 28.0f, 0.05f);
    EXPECT_GT(position().y, 1.0f);
    const std::size_t thrustFrames = fills.seen.size();
    EXPECT_NEAR(static_cast<double>(thrustFrames), 120.0, 2.0); // one gauge reading per thrusting frame

    // The slow fall: gravity less the jetpack's lift, so well under a free fall's 9.81 m/s².
    const float v0 = control().velocity().y;
    run(0.5);
    // Upward speed is positive, so the loss of speed over half a second, divided by 0.5, is the
    // downward acceleration.
    const float fallAcceleration = (v0 - control().velocity().y) / 0.5f;
    EXPECT_LT(fallAcceleration, 5.0f);
    EXPECT_GT(fallAcceleration, 0.5f);
    EXPECT_EQ(fills.seen.size(), thrustFrames) << "no gauge readings while falling";

    run(6.0);
    EXPECT_EQ(state(), "IdleState");
    EXPECT_TRUE(jetpack().CanUseJetpack) << "landing with fuel keeps the jetpack";
    EXPECT_TRUE(jetpack().JetpackVisual->activeSelf());
    EXPECT_FALSE(control().IsFlying);
    const auto lines = log.messages(engine::LogLevel::Info);
    // Each line is logged once although the thrust lasted some 120 frames, so it marks the change
    // of state and not the frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "IsFlyingUp"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "IsFlyingDown"), 1);
}

TEST_F(Jetpack, AnEmptyTankBreaksUpOnLanding) {
    equip();
    engine.runSeconds(1.1);
    // Shortens the tank to half a second, so that it runs dry within the 0.6 s run while the key
    // is still down.
    jetpack().currentTimeFly = 0.5f;
    Recorder<OnContextActiveButtonSignal> shown(*bus);
    Recorder<OnContextDeactivateButtonSignal> hidden(*bus);
    script.press(at(0.0), "<Keyboard>/f");
    run(0.6);
    EXPECT_EQ(state(), "FlyDownState") << "out of fuel while still held";
    // Not an exact zero, because the last frame's share of time can take the counter slightly
    // below it.
    EXPECT_LE(jetpack().currentTimeFly, 0.0f);
    run(4.0);
    EXPECT_EQ(state(), "IdleState");
    EXPECT_FALSE(jetpack().CanUseJetpack);
    EXPECT_TRUE(jetpack().JetpackDestroy->activeSelf());
    std::vector<ButtonType> off;
    for (const auto& s : hidden.seen) {
        if (s.type != ButtonType::Grab) { // the scanner hides Grab every frame nothing is in reach
            off.push_back(s.type);
        }
    }
    // The order matters here: the vectors are compared element by element, in the order in which
    // the signals were fired.
    EXPECT_EQ(off, (std::vector<ButtonType>{ButtonType::AttackFire, ButtonType::GroupButtonWeapon, ButtonType::Feed,
                                            ButtonType::Fly}));
    ASSERT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(shown.seen[0].type, ButtonType::GroupButtonNormal);
}

TEST_F(Jetpack, TheBreakUpHidesTheModelThenTheExplosion) {
    // Nothing was equipped in this test, so the model is switched on by hand to give the break-up
    // something to hide.
    jetpack().JetpackVisual->setActive(true);
    jetpack().OnUnEquipJetpack({});
    engine.runSeconds(1.4);
    EXPECT_TRUE(jetpack().JetpackVisual->activeSelf());
    engine.runSeconds(0.2);
    EXPECT_FALSE(jetpack().JetpackVisual->activeSelf());
    EXPECT_TRUE(jetpack().JetpackDestroy->activeSelf());
    engine.runSeconds(3.3); // 4.9 s in
    EXPECT_TRUE(jetpack().JetpackDestroy->activeSelf());
    engine.runSeconds(0.2); // 5.1 s in: 1.5 s and then 3.5 s
    EXPECT_FALSE(jetpack().JetpackDestroy->activeSelf());
}

TEST_F(Jetpack, FlyWithAnEmptyTankOrReleasedWithoutFlyingDoesNothing) {
    // No jetpack is equipped, so the tank was never filled. The run goes past the release at 0.2
    // s, which must not start a slow fall either.
    script.press(at(0.0), "<Keyboard>/f").release(at(0.2), "<Keyboard>/f");
    run(0.5);
    EXPECT_EQ(state(), "IdleState");
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
}

TEST_F(Jetpack, UnlimitedFuelStaysFull) {
    equip(true);
    engine.runSeconds(1.1);
    Recorder<JetpackFillSignal> fills(*bus);
    script.press(at(0.0), "<Keyboard>/f").release(at(1.0), "<Keyboard>/f");
    run(1.0);
    // A limited tank would be down to about 29 after this second. The gauge signal is still fired,
    // but keeps reading full.
    EXPECT_FLOAT_EQ(jetpack().currentTimeFly, 30.0f);
    ASSERT_FALSE(fills.seen.empty());
    EXPECT_FLOAT_EQ(fills.seen.back().Current, 30.0f);
}

TEST_F(Jetpack, UnderACeilingTheThrustStopsAndTheBrakeHolds) {
    BuildBox(engine.scenes().activeScene(), "Ceiling", {4.0f, 0.2f, 4.0f}, {0.0f, 1.2f, 0.0f}, {1, 1, 1, 1});
    equip();
    engine.runSeconds(1.1);
    // Never released, so the state stays FlyUpState and three seconds of fuel are used, 30 - 3 =
    // 27, though the rat can't climb any further.
    script.press(at(0.0), "<Keyboard>/f");
    run(3.0);
    EXPECT_EQ(state(), "FlyUpState");
    EXPECT_LT(position().y, 1.2f);
    EXPECT_LT(std::abs(control().velocity().y), 1.0f);
    EXPECT_NEAR(jetpack().currentTimeFly, 27.0f, 0.05f) << "fuel still drains";
}

} // namespace
} // namespace game
