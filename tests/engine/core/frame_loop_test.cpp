/*
 * Drives the engine frame by frame and checks the order of its phases, the fixed-step count, the
 * clocks, the handling of a throwing hook and the application events. Components and phase hooks
 * write lines or counters while a frame runs, and the tests compare them after step or runFrames
 * returns. Connections are kept in locals, because a hook is dropped when its connection goes
 * away.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/support/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;

// Counts fixed steps and keeps the time values seen inside the last one, since inFixedStep is
// false again by the time the test can look.
class CountingComponent : public CloneableComponent<CountingComponent> {
public:
    int fixedSteps = 0;
    double lastFixedDelta = 0.0;
    bool sawFixedFlag = false;

protected:
    void fixedUpdate() override {
        ++fixedSteps;
        lastFixedDelta = engine().time().deltaTime;
        sawFixedFlag = engine().time().inFixedStep;
    }
};

TEST(FrameLoop, PhasesRunInTheWrittenOrder) {
    Journal journal; // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.setFrameDelta(0.02); // exactly one fixed step per frame
    std::vector<Connection> hooks;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Input, "Input"},
        {FramePhase::FixedUpdate, "FixedUpdate"},
        {FramePhase::PhysicsStep, "PhysicsStep"},
        {FramePhase::PhysicsEvents, "PhysicsEvents"},
        {FramePhase::Update, "Update"},
        {FramePhase::LateUpdate, "LateUpdate"},
        {FramePhase::EndOfFrame, "EndOfFrame"},
    };
    for (const auto& [phase, name] : phases) {
        hooks.push_back(engine.addPhaseHook(phase, [&journal, n = std::string(name)] { journal.add(n); }));
    }
    engine.scenes().registerScene("Next", [](Scene&) {});
    auto op = engine.scenes().loadSceneAsync("Next", LoadSceneMode::Additive);
    engine.step(); // the load takes two frames: this one and the recorded one
    auto& recorder = engine.createObject("thing").addComponent<Recorder>(journal, "d");
    recorder.onUpdate = [&](Recorder&) { engine.scheduler().post([&journal] { journal.add("continuation"); }); };
    // Destroying here puts the object's teardown lines between the EndOfFrame line and sceneStep,
    // so the test also pins where in the frame destruction falls.
    auto destroyAtEndOfFrame =
        engine.addPhaseHook(FramePhase::EndOfFrame, [&] { engine.destroy(recorder.gameObject()); });
    auto connection = op->completed.subscribe([&](AsyncOperation&) { journal.add("sceneStep"); });
    journal.take(); // the first frame's hooks, awake and onEnable
    engine.step();

    // Within a phase the component's callback comes before the hooks. The start callback runs
    // ahead of the object's first fixedUpdate, and work posted during update runs before
    // lateUpdate of the same frame.
    EXPECT_THAT(journal.lines, ElementsAre("Input", "d:start", "d:fixedUpdate", "FixedUpdate", "PhysicsStep",
                                           "PhysicsEvents", "d:update", "Update", "continuation", "d:lateUpdate",
                                           "LateUpdate", "EndOfFrame", "d:onDisable", "d:onDestroy", "sceneStep"));
}

TEST(FrameLoop, FixedStepsFollowTheScaledClock) {
    struct Case {
        float timeScale;
        double frameDelta;
        int frames;
        int expectedSteps;
    };
    // Steps are scaled time over 0.02: 60 frames of 1/60 s at scale 0.5 are 0.5 s, so 25 steps.
    // Frames of 0.05 s hold 2.5 steps each, so the remainder must carry over for 10 of them to
    // reach 25.
    const Case cases[] = {
        {1.0f, 1.0 / 60.0, 60, 50}, {0.5f, 1.0 / 60.0, 60, 25}, {2.0f, 1.0 / 60.0, 60, 100}, {0.0f, 1.0 / 60.0, 60, 0},
        {1.0f, 0.05, 10, 25},       {1.0f, 1.0, 3, 24}, // a long frame is capped at 8 steps, the rest dropped
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps time left over from one case out of the next.
        Engine engine;
        engine.setTimeScale(c.timeScale);
        engine.setFrameDelta(c.frameDelta);
        auto& counter = engine.createObject("counter").addComponent<CountingComponent>();
        engine.runFrames(c.frames);
        EXPECT_EQ(counter.fixedSteps, c.expectedSteps) << "scale " << c.timeScale << " delta " << c.frameDelta;
        if (c.expectedSteps > 0) {
            EXPECT_DOUBLE_EQ(counter.lastFixedDelta, 0.02);
            EXPECT_TRUE(counter.sawFixedFlag);
        }
        EXPECT_FALSE(engine.time().inFixedStep);
    }
}

TEST(FrameLoop, FixedStepsResumeAfterTimeScaleZero) {
    Engine engine;
    auto& counter = engine.createObject("counter").addComponent<CountingComponent>();
    engine.setTimeScale(0.0f);
    engine.runFrames(120);
    EXPECT_EQ(counter.fixedSteps, 0);
    EXPECT_DOUBLE_EQ(engine.time().time, 0.0);
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-9);
    engine.setTimeScale(1.0f);
    engine.runFrames(60);
    // Exactly 50 steps for one second: the two seconds spent at scale 0 are not caught up.
    EXPECT_EQ(counter.fixedSteps, 50);
}

TEST(FrameLoop, TimeAdvancesByTheFrameDeltaAndTheCalendarFollows) {
    auto calendarClock = std::make_unique<ManualCalendarClock>();
    ManualCalendarClock& calendar = *calendarClock;
    const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    calendar.set(start);
    Engine engine(std::make_unique<VirtualClock>(), std::move(calendarClock));
    engine.setTimeScale(0.5f);
    // At the default 60 frames per second this is 600 frames. The scale of 0.5 halves time and
    // deltaTime (1/60 becomes 1/120), while unscaled time, real time and the calendar still move
    // by 10 s.
    engine.runSeconds(10.0);

    EXPECT_EQ(engine.time().frameCount, 600);
    EXPECT_NEAR(engine.time().unscaledTime, 10.0, 1e-9);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 10.0, 1e-9);
    EXPECT_NEAR(engine.time().time, 5.0, 1e-9);
    EXPECT_NEAR(engine.time().deltaTime, 1.0 / 120.0, 1e-12);
    EXPECT_NEAR(std::chrono::duration<double>(engine.now() - start).count(), 10.0, 1e-3);
}

TEST(FrameLoop, RejectsNonsenseSettings) {
    Engine engine;
    EXPECT_THROW(engine.setTimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(engine.setFrameDelta(0.0), std::invalid_argument);
    EXPECT_THROW(engine.setMaxFixedStepsPerFrame(0), std::invalid_argument);
    // A rejected value leaves the old one in place.
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST(FrameLoop, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    Journal journal;
    Engine engine;
    auto bad = engine.addPhaseHook(FramePhase::Input, [] { throw std::runtime_error("input broke"); });
    auto good = engine.addPhaseHook(FramePhase::Input, [&] { journal.add("second hook"); });
    auto& recorder = engine.createObject("r").addComponent<Recorder>(journal, "r");
    recorder.recordFrameCallbacks = true;
    journal.take();
    engine.runFrames(2);
    // Two entries for two frames: a hook that throws stays connected and is called again in the
    // next frame.
    EXPECT_EQ(capture.messages(LogLevel::Exception), (std::vector<std::string>{"input broke", "input broke"}));
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "second hook"), 2);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "r:update"), 2);
}

TEST(FrameLoop, DisconnectedHookStopsRunning) {
    Engine engine;
    int calls = 0;
    {
        // The connection's destructor at the end of the block removes the hook, so the second step
        // does not count.
        auto hook = engine.addPhaseHook(FramePhase::Update, [&] { ++calls; });
        engine.step();
    }
    engine.step();
    EXPECT_EQ(calls, 1);
}

TEST(ApplicationEvents, PauseFocusAndQuit) {
    Engine engine;
    std::vector<std::string> seen;
    auto a = engine.pauseChanged.subscribe([&](bool p) { seen.push_back(p ? "paused" : "resumed"); });
    auto b = engine.focusChanged.subscribe([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto c = engine.quitting.subscribe([&] { seen.push_back("quit"); });

    engine.setPaused(true);
    EXPECT_TRUE(engine.isPaused());
    engine.setPaused(true); // no change, no event
    engine.setFocus(false);
    engine.setPaused(false);
    // The event is raised inside quit, without a step, and the second call raises nothing.
    engine.quit();
    engine.quit();
    EXPECT_THAT(seen, ElementsAre("paused", "blur", "resumed", "quit"));
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ApplicationEvents, RequestQuitStopsTheRunAfterThatFrame) {
    Engine engine;
    auto hook = engine.addPhaseHook(FramePhase::Update, [&] {
        // frameCount is already 5 while the fifth frame runs, and the remaining 95 frames are not
        // run.
        if (engine.time().frameCount == 5) {
            engine.requestQuit();
        }
    });
    engine.runFrames(100);
    EXPECT_EQ(engine.time().frameCount, 5);
}

} // namespace
} // namespace engine
