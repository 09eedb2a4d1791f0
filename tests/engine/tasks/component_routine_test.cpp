/*
 * Runs coroutines owned by components inside a real engine and checks how they end: by disabling,
 * deactivation, destruction or an exception. Ticker and the probe in its coroutine both write to a
 * journal, which shows whether the coroutine unwound before the component was destroyed. The last
 * test checks which scheduler is current during a frame and after it.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Journal {
    int ticks = 0;
    bool componentGone = false;
    bool unwoundWhileComponentLived = false;
    bool unwound = false;
};

// Marks in the journal when the routine's frame unwinds, and whether its component still existed then.
struct UnwindProbe {
    Journal& journal;
    ~UnwindProbe() {
        journal.unwound = true;
        // The body of ~Ticker sets componentGone before the base class destructor runs. A routine
        // cancelled as late as the base destructor would therefore record false here.
        journal.unwoundWhileComponentLived = !journal.componentGone;
    }
};

class Ticker : public Component {
public:
    explicit Ticker(Journal& journal) : journal_(journal) {}
    ~Ticker() override { journal_.componentGone = true; }

protected:
    void start() override {
        // The routine reads journal_ through this, so its frame must end before the component's
        // memory is released.
        startRoutine(*this, [this](CancellationToken token) -> Task<void> {
            // Lives in the coroutine frame. The loop below has no exit of its own, so the probe is
            // destroyed when a cancelled wait throws or the frame itself is destroyed.
            UnwindProbe probe{journal_};
            co_await delay(0.1, token);
            for (;;) {
                co_await nextFrame(token);
                ++journal_.ticks;
            }
        });
    }

private:
    Journal& journal_;
};

enum class Stop { Disable, DeactivateObject, DestroyObject };

struct StopCase {
    const char* name;
    Stop how;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ComponentRoutine : public ::testing::TestWithParam<StopCase> {};

TEST_P(ComponentRoutine, StopsWhenItsComponentGoesAndUnwindsBeforeItsMemoryDoes) {
    Journal journal;
    LogCapture logs;
    {
        Engine engine;
        GameObject& object = engine.createObject("ticker");
        Ticker& ticker = object.addComponent<Ticker>(journal);
        engine.runFrames(6); // start, then 0.1 s of delay
        EXPECT_EQ(journal.ticks, 0);
        engine.runFrames(10);
        // Taken just before the stop, so one extra tick in the ten frames that follow it fails the
        // comparison.
        const int ticking = journal.ticks;
        EXPECT_GT(ticking, 5);

        switch (GetParam().how) {
        case Stop::Disable:
            ticker.setEnabled(false);
            break;
        case Stop::DeactivateObject:
            object.setActive(false);
            break;
        case Stop::DestroyObject:
            engine.destroy(object);
            break;
        }
        // Checked before another frame runs, so an unwinding put off until the next scheduler pass
        // would fail.
        EXPECT_TRUE(journal.unwound) << "ended inside the disable or destroy";
        engine.runFrames(10);
        EXPECT_EQ(journal.ticks, ticking);
        EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    }
    EXPECT_TRUE(journal.unwoundWhileComponentLived);
    EXPECT_EQ(logs.count(LogLevel::Exception), 0u) << "a cancelled routine ends normally";
}

INSTANTIATE_TEST_SUITE_P(Engine, ComponentRoutine,
                         ::testing::Values(StopCase{"Disable", Stop::Disable},
                                           StopCase{"DeactivateObject", Stop::DeactivateObject},
                                           StopCase{"DestroyObject", Stop::DestroyObject}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

class Failing : public Component {
protected:
    void start() override {
        startRoutine(*this, [](CancellationToken token) -> Task<void> {
            // Suspends first, so the exception is thrown when the scheduler resumes the routine
            // and not inside start().
            co_await nextFrame(token);
            throw std::runtime_error("routine failed");
        });
    }
};

TEST(ComponentRoutineErrors, FailureIsLoggedAndARoutineNeedsAnActiveComponent) {
    LogCapture logs;
    Engine engine;
    engine.createObject("failing").addComponent<Failing>();
    engine.runFrames(3);
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "routine failed"));

    GameObject& sleeping = engine.createObject("sleeping");
    sleeping.setActive(false);
    Journal journal;
    Ticker* dummy = &sleeping.addComponent<Ticker>(journal);
    bool ran = false;
    auto routine = [&ran](CancellationToken) -> Task<void> {
        ran = true;
        co_return;
    };
    // A refused start gives a handle that converts to false. Task bodies run at once up to their
    // first wait, so ran would already be true had the routine been called.
    EXPECT_FALSE(startRoutine(*dummy, routine));
    EXPECT_FALSE(ran);
}

TEST(ComponentRoutineErrors, TheEngineMakesItsSchedulerCurrentWhileAFrameRuns) {
    Engine engine;
    // Starts null, so the comparison with the engine's scheduler also proves that the hook ran.
    Scheduler* seen = nullptr;
    auto record = [&seen] { seen = Scheduler::current(); };
    auto hook = engine.addPhaseHook(FramePhase::Update, record);
    engine.step();
    EXPECT_EQ(seen, &engine.scheduler());
    EXPECT_EQ(Scheduler::current(), nullptr);
}

} // namespace
} // namespace engine
