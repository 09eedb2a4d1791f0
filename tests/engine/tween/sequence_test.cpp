/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * single tween. QuarterFrames steps the runner in quarter seconds, so frame counts translate
 * exactly into times and most values can be compared without tolerance. Two table-driven suites
 * look at a fixed timeline at chosen moments and at repeated passes; the remaining tests cover
 * insertion with a delay, separate clocks, killing, and a tween offered to two sequences.
 */
#include "engine/log/log.h"
#include "engine/tween/tween_runner.h"
#include "quarter_frames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Frames = testing::QuarterFrames;

// A timeline of 2.5 s: a (0..1 over 1 s) and b (0..10 over 0.5 s) together from 0, c (0..5 over 1 s) from 1,
// half a second of nothing, callbacks at 0.25 and at the end.
struct Timeline {
    // -1 lies outside the range of each tween, so a value still at -1 shows that its tween has not
    // written anything yet.
    float a = -1;
    float b = -1;
    float c = -1;
    std::vector<std::string> events;
    Sequence sequence;

    // The setters and callbacks keep references into this object, so it must not be copied or
    // moved and has to stay alive while frames are stepped.
    explicit Timeline(Frames& frames) {
        sequence = frames.runner.sequence();
        Tween tb = frames.linear(b, 0, 10, 0.5).onComplete([this] { events.push_back("b done"); });
        // join starts b together with a, the tween appended last. The next append goes to the end
        // of the longer one, so c begins at 1.0 and not at 0.5 where b ends. The interval then
        // carries the length to 1 + 1 + 0.5 = 2.5.
        sequence.append(frames.linear(a, 0, 1, 1.0))
            .join(tb)
            .append(frames.linear(c, 0, 5, 1.0))
            .appendInterval(0.5)
            .appendCallback([this] { events.push_back("end"); })
            .insertCallback(0.25, [this] { events.push_back("quarter"); });
        sequence.onComplete([this] { events.push_back("sequence done"); });
    }
};

struct TimelinePoint {
    double at;
    float a;
    float b;
    float c;
    std::vector<std::string> events;
    friend void PrintTo(const TimelinePoint& p, std::ostream* os) { *os << "at " << p.at; }
};

class SequenceTimeline : public ::testing::TestWithParam<TimelinePoint> {};

TEST_P(SequenceTimeline, TweensPlayAtTheirPlaceAndCallbacksRunOnceWhenPassed) {
    const auto& p = GetParam();
    Frames frames;
    Timeline timeline(frames);
    EXPECT_DOUBLE_EQ(timeline.sequence.duration(), 2.5);
    // A step is a quarter second, so times must be multiples of 0.25: 2.25 gives 9 steps. Anything
    // else would be cut down to the frame before.
    frames.steps(static_cast<int>(p.at / 0.25));
    EXPECT_EQ(timeline.a, p.a);
    EXPECT_EQ(timeline.b, p.b);
    EXPECT_EQ(timeline.c, p.c);
    EXPECT_EQ(timeline.events, p.events);
}

// At 0.25 the half-second b is already halfway, at 5. At 1.5 c has run for half its second, giving
// 2.5, and at 2.25 it holds its end through the empty interval. The last callback comes before the
// sequence's own completion in the same frame, and the point at 4.0 shows that nothing is repeated
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Sequence, SequenceTimeline,
    ::testing::Values(TimelinePoint{0.25, 0.25f, 5.0f, -1.0f, {"quarter"}},
                      TimelinePoint{0.5, 0.5f, 10.0f, -1.0f, {"quarter", "b done"}},
                      TimelinePoint{1.5, 1.0f, 10.0f, 2.5f, {"quarter", "b done"}},
                      TimelinePoint{2.25, 1.0f, 10.0f, 5.0f, {"quarter", "b done"}},
                      TimelinePoint{2.5, 1.0f, 10.0f, 5.0f, {"quarter", "b done", "end", "sequence done"}},
                      TimelinePoint{4.0, 1.0f, 10.0f, 5.0f, {"quarter", "b done", "end", "sequence done"}}));

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    // Must be at least 2: the test looks a quarter into the second pass and then steps 4 * loops -
    // 6 frames.
    int loops;
    float quarterIntoSecondPass;
    float end;
    friend void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceLoops : public ::testing::TestWithParam<SequenceLoopCase> {};

TEST_P(SequenceLoops, EachPassReplaysItsTweensAndCallbacksAndTheLastEndsExactly) {
    const auto& c = GetParam();
    Frames frames;
    float value = -1;
    int passes = 0;
    int completions = 0;
    Sequence sequence = frames.runner.sequence();
    sequence.append(frames.linear(value, 0.1f, 0.7f, 1.0)).insertCallback(0.0, [&passes] { ++passes; });
    sequence.setLoops(c.loops, c.type).onComplete([&completions] { ++completions; });
    // Five frames are 1.25 s, a quarter into the second pass. Going forward that is 0.1 + 0.25 *
    // 0.6 = 0.25; on the way back in a yoyo it is 0.7 - 0.15 = 0.55.
    frames.steps(5);
    EXPECT_FLOAT_EQ(value, c.quarterIntoSecondPass);
    // A pass takes 4 frames, so this stops one frame before the end. With 3 loops: 5 + 6 = 11 of
    // 12 frames.
    frames.steps(4 * c.loops - 6);
    EXPECT_EQ(completions, 0);
    frames.step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.end) << "exactly";
    frames.steps(8);
    EXPECT_EQ(completions, 1);
    // Only odd passes of a yoyo go forward, so 2 loops give one call and 3 loops give (3 + 1) / 2
    // = 2.
    EXPECT_EQ(passes, c.type == LoopType::Yoyo ? (c.loops + 1) / 2 : c.loops) << "the callback runs going forward";
}

// A yoyo with an even number of loops ends back at its start, 0.1, and with an odd number at 0.7.
// The incremental case expects the same numbers as a restart, so a sequence does not climb from
// pass to pass.
INSTANTIATE_TEST_SUITE_P(Sequence, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{"RestartTwice", LoopType::Restart, 2, 0.25f, 0.7f},
                                           SequenceLoopCase{"IncrementalPlaysAsRestart", LoopType::Incremental, 3,
                                                            0.25f, 0.7f},
                                           SequenceLoopCase{"YoyoTwice", LoopType::Yoyo, 2, 0.55f, 0.1f},
                                           SequenceLoopCase{"YoyoThrice", LoopType::Yoyo, 3, 0.55f, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sequence, InsertPlacesATweenAtATimeAndItsDelayCounts) {
    Frames frames;
    float value = -1;
    Sequence sequence = frames.runner.sequence();
    // The length is the place plus the delay plus the duration: 0.5 + 0.25 + 1.0 = 1.75. The value
    // therefore stays untouched at 0.5 s, shows its start at 0.75 s and reaches a quarter at 1.0
    // s.
    sequence.insert(0.5, frames.linear(value, 0, 1, 1.0).setDelay(0.25));
    EXPECT_DOUBLE_EQ(sequence.duration(), 1.75);
    frames.steps(2);
    EXPECT_EQ(value, -1.0f);
    frames.step();
    EXPECT_EQ(value, 0.0f) << "starts when its delay is over";
    frames.step();
    EXPECT_EQ(value, 0.25f);
}

TEST(Sequence, PlaysAsOneTweenOnItsOwnClockAndKillingItEndsItsTweens) {
    Frames frames;
    float scaled = -1;
    float unscaled = -1;
    // The handle is kept so that the part can be watched and given a kill callback while its
    // sequence owns its playing.
    Tween scaledPart = frames.linear(scaled, 0, 1, 1.0);
    Sequence still = frames.runner.sequence();
    still.append(scaledPart);
    Sequence running = frames.runner.sequence();
    // The clock is set on the sequence, and the tween inside follows it.
    running.append(frames.linear(unscaled, 0, 1, 1.0)).setUnscaledTime();
    EXPECT_EQ(frames.runner.activeCount(), 2u) << "the tweens inside count as part of their sequence";
    frames.time.timeScale = 0.0f;
    frames.steps(2);
    EXPECT_EQ(scaled, 0.0f) << "shown at its start, where time stands";
    EXPECT_EQ(unscaled, 0.5f);

    bool killedPart = false;
    scaledPart.onKill([&killedPart] { killedPart = true; });
    still.kill();
    EXPECT_FALSE(scaledPart.isActive());
    EXPECT_TRUE(killedPart);
    frames.time.timeScale = 1.0f;
    frames.steps(2);
    // Game time runs again for half a second here, so a tween that had survived its sequence would
    // have reached 0.5.
    EXPECT_EQ(scaled, 0.0f);
    running.complete();
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(frames.runner.activeCount(), 0u);
}

TEST(Sequence, ATweenCannotJoinTwoSequences) {
    Frames frames;
    LogCapture logs;
    float value = -1;
    Tween tween = frames.linear(value, 0, 1, 1.0);
    Sequence first = frames.runner.sequence();
    Sequence second = frames.runner.sequence();
    first.append(tween);
    second.append(tween);
    // The refused tween adds no length; had it been accepted, the duration would be 1.0.
    EXPECT_DOUBLE_EQ(second.duration(), 0.0);
    EXPECT_EQ(logs.count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace engine
