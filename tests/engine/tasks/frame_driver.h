#pragma once

#include "engine/core/time.h"
#include "engine/tasks/scheduler.h"

namespace engine::testing {

// Advances a Time by hand and runs the scheduler's phases the way the frame loop does.
struct FrameDriver {
    Time time;
    Scheduler scheduler{time};
    Scheduler::Scope scope{scheduler};

    void advanceClocks(double seconds) {
        ++time.frameCount;
        time.unscaledDeltaTime = seconds;
        time.deltaTime = seconds * time.timeScale;
        time.time += time.deltaTime;
        time.unscaledTime += seconds;
        time.realtimeSinceStartup += seconds;
    }

    void step(double seconds = 1.0 / 60.0) {
        advanceClocks(seconds);
        scheduler.runContinuations();
        scheduler.runEndOfFrame();
    }

    void steps(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            step(seconds);
        }
    }
};

} // namespace engine::testing
