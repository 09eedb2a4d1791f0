/*
 * Checks an Animator as part of a running engine: when it moves in the frame, which clock it
 * follows, and what disabling and copying do to it. Every test starts from one object whose
 * animator uses a fresh two-state controller. The tests issue commands, run frames of 1/60 s
 * unless they set another length, and read back the current state and its normalized time, which
 * is seconds played divided by the state's length.
 */
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// No default state is named, so the first one, Idle, is where an animator starts.
std::shared_ptr<AnimatorController> controller() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Chef";
    c->states = {{"Idle", 1.0, true}, {"Chef_Attack", 0.5, false}};
    c->parameters = {{"HitReaction", AnimatorParameterType::Float}};
    return c;
}

// The members are built in this order, and each needs the one before it.
class AnimatorComponent : public ::testing::Test {
protected:
    Engine engine;
    GameObject& chef = engine.createObject("chef");
    Animator& anim = chef.addComponent<Animator>(controller());
};

TEST_F(AnimatorComponent, CrossFadeThroughTheFrameLoop) {
    anim.crossFade("Chef_Attack", 0.1);
    // A fade of 0.1 s takes 6 frames, so after 5 it is still running.
    engine.runFrames(5);
    EXPECT_TRUE(anim.isInTransition());
    engine.step();
    EXPECT_EQ(anim.currentState().name, "Chef_Attack");
    // Chef_Attack has played since the fade began: 6 / 60 s over its length of 0.5 s is 0.2.
    EXPECT_NEAR(anim.currentState().normalizedTime, 0.2, 1e-9);
}

TEST_F(AnimatorComponent, StateReadInUpdateIsThatOfThePreviousFrame) {
    std::vector<std::string> seen;
    // The hook runs before the animator moves, so in the first frame it still sees Idle although
    // play() was already called.
    auto hook = engine.addPhaseHook(FramePhase::FixedUpdate, [&] { seen.push_back(anim.currentState().name); });
    anim.play("Chef_Attack");
    engine.setFrameDelta(0.02);
    engine.runFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "Chef_Attack"}));
}

TEST_F(AnimatorComponent, TimeScaleZeroStopsItUnlessUnscaled) {
    engine.setTimeScale(0.0f);
    engine.runFrames(30);
    EXPECT_EQ(anim.currentState().normalizedTime, 0.0);
    anim.updateMode = AnimatorUpdateMode::UnscaledTime;
    engine.runFrames(30);
    // Only the second 30 frames count: 0.5 s of a state 1 s long.
    EXPECT_NEAR(anim.currentState().normalizedTime, 0.5, 1e-9);
}

TEST_F(AnimatorComponent, DisabledItStandsStillAndEnabledAgainStartsOver) {
    anim.play("Chef_Attack");
    anim.setFloat("HitReaction", 2.0f);
    engine.runFrames(3);
    anim.setEnabled(false);
    engine.runFrames(3);
    EXPECT_EQ(anim.currentState().name, "Chef_Attack");
    EXPECT_NEAR(anim.currentState().normalizedTime, 3.0 / 60.0 / 0.5, 1e-9);
    anim.setEnabled(true);
    // Enabling resets the state and the parameters at once, without a step.
    EXPECT_EQ(anim.currentState().name, "Idle");
    EXPECT_EQ(anim.getFloat("HitReaction"), 0.0f);
}

TEST_F(AnimatorComponent, CopiesShareTheControllerButNotTheState) {
    anim.play("Chef_Attack");
    engine.step();
    GameObject& copy = engine.instantiate(chef);
    Animator* other = copy.getComponent<Animator>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->controller(), anim.controller());
    // The copy starts in the default state, although the original had already moved on.
    EXPECT_EQ(other->currentState().name, "Idle");
}

} // namespace
} // namespace engine
