#pragma once

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/tasks/awaitables.h"

#include <cstdint>

namespace framework {

// Counts an engine's physics steps, after each step's contact and trigger callbacks.
class PhysicsStepCounter {
public:
    explicit PhysicsStepCounter(engine::Engine& engine)
        : hook_(engine.addPhaseHook(engine::FramePhase::PhysicsEvents, [this] { ++steps; })) {}

    static PhysicsStepCounter& of(engine::Engine& engine) { return engine.extension<PhysicsStepCounter>(); }

    std::int64_t steps = 0;

private:
    engine::Connection hook_;
};

// Waits by duration. Our waits are cheap values, so nothing is cached: every call gives a new one.
namespace WaitPool {
inline auto Wait(double seconds) {
    return engine::delay(seconds, engine::TimeKind::Scaled);
}
inline auto WaitRealTime(double seconds) {
    return engine::delay(seconds, engine::TimeKind::Realtime);
}
inline auto WaitEndOfFrame() {
    return engine::endOfFrame();
}
// Until a physics step has run since the wait began; the routine goes on at the frame's next continuation point
// after it. No step runs while the time scale is 0, so neither does the routine.
inline auto WaitFixedUpdate(engine::Engine& engine) {
    auto& counter = PhysicsStepCounter::of(engine);
    const std::int64_t start = counter.steps;
    return engine::waitUntil([&counter, start] { return counter.steps > start; });
}
} // namespace WaitPool

} // namespace framework
