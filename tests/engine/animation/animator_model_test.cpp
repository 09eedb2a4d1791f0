/*
 * Drives the animation state machine directly, without an engine, by advancing it in steps of 1/60
 * s. Tests start from a shared controller, sometimes change it before the model is built, then
 * issue commands and check states, times and parameters. Commands to play or fade are only noted
 * when called and take effect at the next advance. The last test spoils a valid controller in one
 * way at a time and expects the model's constructor to refuse it.
 */
#include "engine/animation/animator_model.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A new controller for each call, so a test can change its copy freely. The order matters: the
// first state is the default, and other tests reach states, parameters and transitions by index.
std::shared_ptr<AnimatorController> ratController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Rat";
    c->states = {{"Lomotion", 1.0, true}, {"Throw", 0.5, false}, {"Jump", 0.8, false}, {"Hit", 0.25, false}};
    c->parameters = {{"MoveSpeed", AnimatorParameterType::Float},
                     {"isJumping", AnimatorParameterType::Bool},
                     {"GetHit", AnimatorParameterType::Trigger}};
    // An empty source means that the transition can start from any state. The last value is an
    // exit time in normalized time: Hit has no conditions and leaves once it has played through.
    c->transitions = {
        {"", "Hit", {{"GetHit", AnimatorConditionMode::If}}, 0.0, std::nullopt},
        {"Hit", "Lomotion", {}, 0.0, 1.0},
        {"Lomotion",
         "Jump",
         {{"isJumping", AnimatorConditionMode::If}, {"MoveSpeed", AnimatorConditionMode::Greater, 0.5f}},
         0.0,
         std::nullopt},
    };
    return c;
}

// Advances frame by frame and not in one long step, because fades and transitions are decided at
// each step.
void run(AnimatorModel& m, int frames) {
    for (int i = 0; i < frames; ++i) {
        m.advance(kFrame);
    }
}

TEST(AnimatorModel, StartsInTheDefaultStateWithDefaultParameters) {
    auto c = ratController();
    // The controller is changed before the model is built, since the constructor puts the model
    // into its default state.
    c->defaultState = "Jump";
    c->parameters[0].defaultFloat = 2.0f;
    AnimatorModel m(c);
    EXPECT_EQ(m.currentState().name, "Jump");
    EXPECT_EQ(m.getFloat("MoveSpeed"), 2.0f);
    EXPECT_FALSE(m.isInTransition());
}

// A fade length in seconds and the number of frames after which the target must be the current
// state.
struct FadeCase {
    double duration;
    int framesUntilDone;
};

TEST(AnimatorModel, CrossFadeEndsInTheTargetStateAtTheRightTime) {
    // At 60 frames a second, 0.1 s is 6 frames and 0.25 s is 15. A fade of no length, or one
    // shorter than a frame, still needs one step.
    const FadeCase cases[] = {{0.1, 6}, {0.0, 1}, {0.25, 15}, {0.01, 1}};
    for (const auto& c : cases) {
        AnimatorModel m(ratController());
        m.crossFade("Throw", c.duration);
        EXPECT_EQ(m.currentState().name, "Lomotion") << "a fade starts at the next step";
        run(m, c.framesUntilDone - 1);
        // A fade that ends in its first step has no frame in between at which a next state could
        // be seen.
        if (c.framesUntilDone > 1) {
            EXPECT_EQ(m.currentState().name, "Lomotion") << c.duration;
            ASSERT_TRUE(m.nextState()) << c.duration;
            EXPECT_EQ(m.nextState()->name, "Throw");
        }
        m.advance(kFrame);
        EXPECT_EQ(m.currentState().name, "Throw") << c.duration;
        EXPECT_FALSE(m.isInTransition());
        // The destination has played since the fade began.
        EXPECT_NEAR(m.currentState().normalizedTime, c.framesUntilDone * kFrame / 0.5, 1e-9) << c.duration;
    }
}

TEST(AnimatorModel, NonLoopingStateReportsOneOnTheFrameItsClipEnds) {
    AnimatorModel m(ratController());
    m.play("Throw");
    // Throw lasts 0.5 s, or 30 frames: after 29 the time is about 0.97, and the next step reaches
    // 1.
    run(m, 29);
    EXPECT_LT(m.currentState().normalizedTime, 1.0);
    m.advance(kFrame);
    EXPECT_GE(m.currentState().normalizedTime, 1.0);
    run(m, 30);
    EXPECT_EQ(m.currentState().name, "Throw");
    // Time keeps counting past the end of a state that does not loop: 60 frames over 0.5 s give 2.
    EXPECT_DOUBLE_EQ(m.currentState().normalizedTime, 2.0);
}

TEST(AnimatorModel, CrossFadeToThePlayingStateChangesNothingUnlessRestarted) {
    AnimatorModel m(ratController());
    run(m, 30);
    m.crossFade("Lomotion", 0.1);
    m.advance(kFrame);
    EXPECT_FALSE(m.isInTransition());
    // All 31 frames count, so the ignored fade did not restart the state.
    EXPECT_NEAR(m.currentState().normalizedTime, 31 * kFrame, 1e-9);

    // The third argument asks for a restart. The state then has played only the one frame that
    // follows.
    m.crossFade("Lomotion", 0.0, true);
    m.advance(kFrame);
    EXPECT_EQ(m.currentState().name, "Lomotion");
    EXPECT_NEAR(m.currentState().normalizedTime, kFrame, 1e-9);
}

TEST(AnimatorModel, ASecondFadeInterruptsTheFirstFromItsDestination) {
    AnimatorModel m(ratController());
    m.crossFade("Throw", 0.1);
    run(m, 3);
    m.crossFade("Throw", 0.1); // already heading there: nothing new
    m.advance(kFrame);
    // Throw has played for 4 frames, so the repeated call did not start the fade again.
    EXPECT_NEAR(m.nextState()->normalizedTime, 4 * kFrame / 0.5, 1e-9);
    m.crossFade("Jump", 0.1);
    m.advance(kFrame);
    // The first fade had 2 of its 6 frames left. The new one makes its destination the current
    // state at once and fades on from there.
    EXPECT_EQ(m.currentState().name, "Throw");
    EXPECT_EQ(m.nextState()->name, "Jump");
}

TEST(AnimatorModel, TriggerIsConsumedOnceByTheTransitionItFires) {
    AnimatorModel m(ratController());
    m.setTrigger("GetHit");
    // A trigger is a flag and not a counter, so setting it twice must fire only one transition.
    m.setTrigger("GetHit");
    EXPECT_TRUE(m.isTriggerSet("GetHit"));
    m.advance(kFrame);
    EXPECT_EQ(m.currentState().name, "Hit");
    EXPECT_FALSE(m.isTriggerSet("GetHit"));
    run(m, 15); // Hit lasts 0.25 s, then its exit time leads back
    m.advance(kFrame);
    EXPECT_EQ(m.currentState().name, "Lomotion");
    // A second stored trigger would send the model back to Hit during these frames.
    run(m, 30);
    EXPECT_EQ(m.currentState().name, "Lomotion");
}

TEST(AnimatorModel, ResetTriggerCancelsIt) {
    AnimatorModel m(ratController());
    m.setTrigger("GetHit");
    m.resetTrigger("GetHit");
    m.advance(kFrame);
    EXPECT_EQ(m.currentState().name, "Lomotion");
}

TEST(AnimatorModel, TransitionNeedsEveryCondition) {
    struct Case {
        bool jumping;
        float speed;
        const char* expected;
    };
    // The middle case sits exactly on the limit of 0.5: Greater is strict, so the jump does not
    // start.
    const Case cases[] = {{true, 1.0f, "Jump"}, {true, 0.5f, "Lomotion"}, {false, 1.0f, "Lomotion"}};
    for (const auto& c : cases) {
        AnimatorModel m(ratController());
        m.setBool("isJumping", c.jumping);
        m.setFloat("MoveSpeed", c.speed);
        m.advance(kFrame);
        EXPECT_EQ(m.currentState().name, c.expected) << c.jumping << " " << c.speed;
    }
}

TEST(AnimatorModel, UnknownNamesWarnAndChangeNothing) {
    LogCapture log;
    AnimatorModel m(ratController());
    m.crossFade("Dance", 0.1);
    m.setFloat("isJumping", 1.0f); // a bool, not a float
    m.setTrigger("Nope");
    m.advance(kFrame);
    EXPECT_EQ(m.currentState().name, "Lomotion");
    EXPECT_FALSE(m.getBool("isJumping"));
    // One warning for each of the three bad calls; the advance adds none.
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.contains("'Dance'"));
}

TEST(AnimatorModel, SpeedScalesTimeAndZeroFreezesIt) {
    AnimatorModel m(ratController());
    m.setSpeed(2.0f);
    run(m, 15);
    // 15 frames at double speed play 0.5 s of a state 1 s long.
    EXPECT_NEAR(m.currentState().normalizedTime, 0.5, 1e-9);
    m.setSpeed(0.0f);
    m.crossFade("Jump", 0.1);
    // At speed 0 even the start of the fade waits, so the model stays in its old state.
    run(m, 10);
    EXPECT_EQ(m.currentState().name, "Lomotion");
    EXPECT_NEAR(m.currentState().normalizedTime, 0.5, 1e-9);
    m.setSpeed(-1.0f);
    // A negative speed is raised to 0, so states cannot play backward.
    EXPECT_EQ(m.speed(), 0.0f);
}

TEST(AnimatorModel, RebindReturnsToDefaults) {
    AnimatorModel m(ratController());
    m.setBool("isJumping", true);
    m.setTrigger("GetHit");
    m.crossFade("Throw", 0.2);
    m.advance(kFrame);
    // Takes effect at once; the checks below run without another advance.
    m.rebind();
    EXPECT_EQ(m.currentState().name, "Lomotion");
    EXPECT_EQ(m.currentState().normalizedTime, 0.0);
    EXPECT_FALSE(m.isInTransition());
    EXPECT_FALSE(m.getBool("isJumping"));
    EXPECT_FALSE(m.isTriggerSet("GetHit"));
}

TEST(AnimatorModel, WithoutAControllerEverythingIsQuiet) {
    AnimatorModel m;
    m.crossFade("Throw", 0.1);
    m.advance(kFrame);
    // With no controller the current state has an empty name, and commands do nothing instead of
    // throwing.
    EXPECT_EQ(m.currentState().name, "");
    EXPECT_FALSE(m.hasState("Throw"));
}

// The constructor must throw invalid_argument with a message that contains the expected reason, so
// a refusal for a different fault fails as well.
TEST(AnimatorControllerData, FaultyControllersAreRefused) {
    struct Case {
        const char* reason;
        std::function<void(AnimatorController&)> spoil;
    };
    // The two "cannot be tested" cases pair a condition with a parameter type that does not
    // support it: first Greater on a bool, then IfNot on a trigger.
    const Case cases[] = {
        {"no states", [](AnimatorController& c) { c.states.clear(); }},
        {"appears twice",
         [](AnimatorController& c) {
             c.states.push_back({"Throw", 1.0, false});
         }},
        {"positive length", [](AnimatorController& c) { c.states[1].length = 0.0; }},
        {"default state", [](AnimatorController& c) { c.defaultState = "Swim"; }},
        {"unknown state", [](AnimatorController& c) { c.transitions[1].to = "Swim"; }},
        {"unknown parameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Nope"; }},
        {"cannot be tested", [](AnimatorController& c) { c.transitions[2].conditions[1].parameter = "isJumping"; }},
        {"cannot be tested",
         [](AnimatorController& c) { c.transitions[0].conditions[0].mode = AnimatorConditionMode::IfNot; }},
        {"negative duration", [](AnimatorController& c) { c.transitions[0].duration = -1.0; }},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh controller, so it holds one fault only.
        auto controller = ratController();
        c.spoil(*controller);
        try {
            AnimatorModel m(controller);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
