/*
 * Drives a TweenRunner with a hand-advanced clock and checks which values its tweens set, when
 * they end and which callbacks run. A test starts tweens whose setters write to local variables,
 * then moves the clock through TweenFrames, which updates the runner once a step. Values and
 * callback counts are read between steps, so the expected numbers follow from step length times
 * step count. One parameterized test repeats the same walk over a table of loop settings.
 */
#include "engine/log/log.h"
#include "engine/tween/tween_runner.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The clock is declared before the runner because members are initialised in declaration order and
// the runner is built from it.
struct TweenFrames {
    Time time;
    TweenRunner runner{time};

    // Writes the clock first and updates the runner last, so the update sees this frame's deltas.
    // The scaled delta is seconds times timeScale: with a timeScale of 0, a step of 0.25 adds
    // nothing to time but 0.25 to unscaledTime.
    void step(double seconds = 1.0 / 60.0) {
        ++time.frameCount;
        time.unscaledDeltaTime = seconds;
        time.deltaTime = seconds * time.timeScale;
        time.time += time.deltaTime;
        time.unscaledTime += seconds;
        runner.update();
    }
    void steps(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            step(seconds);
        }
    }
};

// Runs a tween of the given type at 60 frames a second and reports the last value set and the completions.
template <typename T>
void expectExactEnd(T start, T end, Ease ease) {
    TweenFrames frames;
    T last = start;
    int completions = 0;
    auto set = [&last](const T& v) { last = v; };
    auto done = [&completions] { ++completions; };
    frames.runner.fromTo(start, end, 0.7, set).setEase(ease).onComplete(done);
    // 41 frames are about 0.683 s, just short of the 0.7 s duration, so the tween must neither
    // have completed nor have reached the end value.
    frames.steps(41);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(last == end);
    frames.step(); // 42 frames = 0.7 s
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(last == end) << "the last update sets exactly the end value";
    // Further frames must not complete it a second time, and the runner must have let go of it.
    frames.steps(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(frames.runner.activeCount(), 0u);
}

TEST(TweenRunner, EveryValueTypeEndsExactlyOnItsEndValue) {
    // OutBack and OutElastic run past the end value before they settle, so the exact ending is
    // also checked for curves that cross it on the way.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Pairs chosen so that start + (end - start) * 1 is not the end value in floats.
        expectExactEnd(0.7f, 0.1f, ease);
        expectExactEnd(Vector2(0.1f, -7.7f), Vector2(-0.2f, 1.7f), ease);
        expectExactEnd(Vector3(-7.7f, 3.3f, 0.7f), Vector3(0.7f, 0.1f, -0.2f), ease);
        expectExactEnd(identityRotation(), glm::angleAxis(2.9f, glm::normalize(Vector3(1, 2, 3))), ease);
        expectExactEnd(Color{0.7f, 0.7f, 0.7f, 0.7f}, Color{0.1f, 0.001f, 0.1f, 0.001f}, ease);
    }
}

TEST(TweenRunner, ValuesFollowTheEaseOnTheWay) {
    TweenFrames frames;
    float linear = 0;
    float outQuad = 0;
    Quaternion rotation = identityRotation();
    auto setLinear = [&linear](const float& v) { linear = v; };
    auto setOutQuad = [&outQuad](const float& v) { outQuad = v; };
    auto setRotation = [&rotation](const Quaternion& q) { rotation = q; };
    frames.runner.fromTo(0.0f, 10.0f, 1.0, setLinear).setEase(Ease::Linear);
    frames.runner.fromTo(0.0f, 10.0f, 1.0, setOutQuad).setEase(Ease::OutQuad);
    frames.runner.fromTo(identityRotation(), glm::angleAxis(2.0f, kUp), 1.0, setRotation).setEase(Ease::Linear);
    // Two steps of 0.25 s reach the middle of each 1 s tween. Linear gives 10 * 0.5 = 5, OutQuad
    // gives 10 * (1 - 0.5 * 0.5) = 7.5, and half of a 2 radian turn is 1 radian.
    frames.steps(2, 0.25);
    EXPECT_FLOAT_EQ(linear, 5.0f);
    EXPECT_FLOAT_EQ(outQuad, 7.5f);
    EXPECT_NEAR(glm::angle(rotation), 1.0f, 1e-5f);
}

TEST(TweenRunner, FromTheCurrentValueReadsItWhenTheDelayEnds) {
    TweenFrames frames;
    float value = 1.0f;
    std::vector<float> seen;
    auto get = [&value] { return value; };
    auto set = [&](const float& v) {
        value = v;
        seen.push_back(v);
    };
    frames.runner.to(get, set, 3.0f, 1.0).setEase(Ease::Linear).setDelay(0.5);
    frames.step(0.25);
    value = 2.0f; // changed during the delay
    // The clock is now at 0.45 s, still inside the 0.5 s delay.
    frames.step(0.2);
    EXPECT_TRUE(seen.empty()) << "nothing is set during the delay";
    // Reaches 1.0 s, of which 0.5 s lies past the delay: the part of a step left over after the
    // delay already moves the tween. Halfway from 2 to 3 is 2.5; a start value read at creation
    // would have given 2.
    frames.step(0.55);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen.back(), 2.5f);
}

TEST(TweenRunner, UnscaledTweenRunsWhileTimeStandsStill) {
    TweenFrames frames;
    frames.time.timeScale = 0.0f;
    float scaled = 0;
    float unscaled = 0;
    auto setScaled = [&scaled](const float& v) { scaled = v; };
    auto setUnscaled = [&unscaled](const float& v) { unscaled = v; };
    frames.runner.fromTo(0.0f, 1.0f, 0.5, setScaled);
    auto tween = frames.runner.fromTo(0.0f, 1.0f, 0.5, setUnscaled).setUnscaledTime();
    // 30 frames are 0.5 s of unscaled time, the whole duration. The scaled tween gets deltas of 0,
    // so it is the one still active at the end.
    frames.steps(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(frames.runner.activeCount(), 1u);
}

TEST(TweenRunner, KilledTweenStopsAndCompletedTweenJumpsToTheEnd) {
    TweenFrames frames;
    float killed = 0;
    float completed = 0;
    std::vector<const char*> events;
    auto setKilled = [&killed](const float& v) { killed = v; };
    auto setCompleted = [&completed](const float& v) { completed = v; };
    auto a = frames.runner.fromTo(0.0f, 1.0f, 1.0, setKilled)
                 .onComplete([&] { events.push_back("a complete"); })
                 .onKill([&] { events.push_back("a kill"); });
    auto b = frames.runner.fromTo(0.0f, 4.0f, 1.0, setCompleted)
                 .onComplete([&] { events.push_back("b complete"); })
                 .onKill([&] { events.push_back("b kill"); });
    frames.steps(10);
    const float before = killed;
    // Killing leaves the value where ten frames brought it and runs the kill callback without the
    // complete callback.
    a.kill();
    // Completing sets the end value at once, without waiting for an update, and runs the complete
    // callback before the kill callback.
    b.complete();
    EXPECT_EQ(completed, 4.0f);
    frames.steps(60);
    EXPECT_EQ(killed, before);
    EXPECT_EQ(completed, 4.0f);
    EXPECT_EQ(events, (std::vector<const char*>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(a.isActive());
    a.kill(); // harmless once ended
    EXPECT_EQ(frames.runner.activeCount(), 0u);
}

struct Target {
    float value = 0;
};

TEST(TweenRunner, TweenWhoseTargetIsGoneStopsWithoutCallingIt) {
    TweenFrames frames;
    auto target = std::make_shared<Target>();
    // The setter holds a raw pointer so that the tween does not keep the target alive. Once the
    // target is gone a call would write to freed memory, so the runner has to check the target
    // before calling the setter.
    Target* raw = target.get();
    int calls = 0;
    auto set = [raw, &calls](const float& v) {
        raw->value = v;
        ++calls;
    };
    // Setter, complete and kill callbacks share one counter, so a count that stays at 5 shows that
    // none of them ran after the target went away.
    auto tween = frames.runner.fromTo(0.0f, 1.0f, 1.0, set)
                     .setTarget(std::weak_ptr<Target>(target))
                     .onComplete([&calls] { ++calls; })
                     .onKill([&calls] { ++calls; });
    frames.steps(5);
    EXPECT_EQ(calls, 5);
    target.reset();
    // The handle reports the loss of its target at once, before another update has run.
    EXPECT_FALSE(tween.isActive());
    frames.steps(60);
    tween.complete();
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(frames.runner.activeCount(), 0u);

    bool alive = true;
    int updates = 0;
    auto count = [&updates](const float&) { ++updates; };
    // The target can also be given as a predicate, for owners that are not held by a shared_ptr.
    // The one update comes from the step taken while it still returned true.
    frames.runner.fromTo(0.0f, 1.0f, 1.0, count).setTarget([&alive] { return alive; });
    frames.step();
    alive = false;
    frames.steps(3);
    EXPECT_EQ(updates, 1);
}

TEST(TweenRunner, TweenStartedDuringAnUpdateMovesFromTheNextOne) {
    TweenFrames frames;
    std::vector<float> second;
    auto record = [&second](const float& v) { second.push_back(v); };
    // Runs inside the runner's update, as the complete callback of the first tween, so the runner
    // has to accept a new tween while it is working through the others.
    auto startSecond = [&] { frames.runner.fromTo(0.0f, 1.0f, 0.5, record).setEase(Ease::Linear); };
    auto ignore = [](const float&) {};
    frames.runner.fromTo(0.0f, 1.0f, 0.25, ignore).onComplete(startSecond);
    // Ends the first tween and starts the second, which must not also be moved by this same step.
    // The next step takes it 0.25 s into 0.5 s, hence the single value 0.5.
    frames.step(0.25);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(frames.runner.activeCount(), 1u);
    frames.step(0.25);
    EXPECT_EQ(second, (std::vector<float>{0.5f}));
}

TEST(TweenRunner, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    TweenFrames frames;
    LogCapture logs;
    float other = 0;
    auto throwing = [](const float&) { throw std::runtime_error("setter failed"); };
    auto setOther = [&other](const float& v) { other = v; };
    frames.runner.fromTo(0.0f, 1.0f, 1.0, throwing);
    frames.runner.fromTo(0.0f, 1.0f, 0.5, setOther);
    // The setter throws on its first call. One log entry after 30 frames shows that its tween was
    // dropped and not tried again, while the other tween runs its full 0.5 s.
    frames.steps(30);
    EXPECT_EQ(logs.count(LogLevel::Exception), 1u);
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "setter failed"));
    EXPECT_EQ(other, 1.0f);
}

TEST(TweenRunner, DelayedCallFiresOnceOnItsClock) {
    TweenFrames frames;
    int calls = 0;
    int unscaledCalls = 0;
    frames.runner.delayedCall(0.5, [&calls] { ++calls; });
    frames.runner.delayedCall(0.5, [&unscaledCalls] { ++unscaledCalls; }).setUnscaledTime();
    frames.time.timeScale = 0.0f;
    // 40 frames are about 0.67 s, enough for the unscaled call, while the scaled one has used up
    // none of its delay.
    frames.steps(40);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    frames.time.timeScale = 1.0f;
    // 29 frames of scaled time are about 0.483 s, still under 0.5 s. The next 31 bring it to 1 s,
    // long enough to show that the call does not repeat.
    frames.steps(29);
    EXPECT_EQ(calls, 0);
    frames.steps(31);
    EXPECT_EQ(calls, 1);
}

// expectedEnd is the value after the last loop of a tween from 0 to 2. Restart ends on 2; Yoyo
// turns back on each second loop, so two loops end on 0 and three on 2.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float expectedEnd;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
    // bytes.
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, CompleteOnceAfterTheLastLoop) {
    const auto& c = GetParam();
    TweenFrames frames;
    float value = -1;
    int completions = 0;
    auto set = [&value](const float& v) { value = v; };
    frames.runner.fromTo(0.0f, 2.0f, 1.0, set)
        .setEase(Ease::Linear)
        .setLoops(c.loops, c.type)
        .onComplete([&completions] { ++completions; });
    frames.steps(5, 0.25);
    // A quarter into the second loop.
    EXPECT_FLOAT_EQ(value, c.type == LoopType::Yoyo ? 1.5f : 0.5f);
    // Stops one step before the end. A run takes 4 * loops steps of 0.25 s; 5 are done and 1 is
    // left for below, so three loops take 6 more here and two loops take 2.
    frames.steps(4 * c.loops - 6, 0.25);
    EXPECT_EQ(completions, 0);
    frames.step(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.expectedEnd);
}

// The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(TweenRunner, TweenLoops,
                         ::testing::Values(LoopCase{"RestartThrice", LoopType::Restart, 3, 2.0f},
                                           LoopCase{"YoyoTwice", LoopType::Yoyo, 2, 0.0f},
                                           LoopCase{"YoyoThrice", LoopType::Yoyo, 3, 2.0f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST(TweenRunner, LongDurationKeepsFullTimePrecision) {
    TweenFrames frames;
    bool done = false;
    auto ignore = [](const float&) {};
    frames.runner.fromTo(0.0f, 1.0f, 1.0e8, ignore).onComplete([&done] { done = true; });
    // Near 1e8 neighbouring floats are 8 apart, so elapsed time kept in a float would already
    // round 99999999 up to the full duration. The half second steps below need double precision.
    frames.step(1.0e8 - 1.0);
    frames.step(0.5);
    EXPECT_FALSE(done) << "half a second short of a hundred million";
    frames.step(0.5);
    EXPECT_TRUE(done);
}

TEST(TweenRunner, NanDurationAndTinyEndlessLoopsStaySane) {
    TweenFrames frames;
    float nanTarget = 0;
    int completions = 0;
    auto setNan = [&nanTarget](const float& v) { nanTarget = v; };
    // Comparisons with NaN are false, so a plain test for elapsed time reaching the duration would
    // never end this tween. It is expected to jump to its end value and complete once.
    frames.runner.fromTo(0.0f, 5.0f, std::nan(""), setNan).onComplete([&completions] { ++completions; });
    float endless = 0;
    auto setEndless = [&endless](const float& v) { endless = v; };
    auto forever = frames.runner.fromTo(0.0f, 1.0f, 1e-12, setEndless).setLoops(-1, LoopType::Yoyo);
    // For the endless tween this one step spans about 1e21 loops, more than a 64-bit integer can
    // count and far too many to walk one by one. Its value must still lie between 0 and 1.
    frames.step(1.0e9);
    frames.step();
    EXPECT_EQ(nanTarget, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(forever.isActive());
    EXPECT_GE(endless, 0.0f);
    EXPECT_LE(endless, 1.0f);
}

TEST(TweenRunner, PausedTweenHoldsUntilPlayed) {
    TweenFrames frames;
    float value = 0;
    auto set = [&value](const float& v) { value = v; };
    auto tween = frames.runner.fromTo(0.0f, 1.0f, 1.0, set).setEase(Ease::Linear).pause();
    // Four steps cover the full duration, yet the paused tween stays at its start. It still counts
    // as active, just not as playing.
    frames.steps(4, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.isActive());
    EXPECT_FALSE(tween.isPlaying());
    tween.play();
    // Only time after play counts: one step gives 0.25, with no catching up on the paused second.
    frames.step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

} // namespace
} // namespace engine
