#pragma once

#include "engine/tasks/cancellation.h"

#include <atomic>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// Shared by a started routine and its handles.
struct RoutineState {
    CancellationSource source;
    std::atomic<bool> running{true}; // a routine may end on a worker thread after a hop
};

// Lives in the routine's coroutine frame: marks the routine ended however its body leaves.
struct RoutineRunningFlag {
    explicit RoutineRunningFlag(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    RoutineRunningFlag(const RoutineRunningFlag&) = delete;
    RoutineRunningFlag& operator=(const RoutineRunningFlag&) = delete;
    ~RoutineRunningFlag() { state->running = false; }
    std::shared_ptr<RoutineState> state;
};
} // namespace detail

// One started routine, to stop it alone or ask whether it still runs. Copies refer to the same routine; a
// default handle (or one whose routine could not start) refers to none. Main thread only. The handle does not
// keep the routine running: dropping it changes nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    bool isRunning() const { return state_ && state_->running; }
    explicit operator bool() const { return isRunning(); }

    // Cancels the routine's token: the wait it sits in ends at once, inside this call, with OperationCanceled,
    // so the routine never resumes past it. Harmless on an ended routine or an empty handle.
    void stop() const {
        if (state_) {
            state_->source.cancel();
        }
    }

    // The routine's own token, for waits started on its behalf elsewhere.
    CancellationToken token() const { return state_ ? state_->source.token() : CancellationToken::none(); }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

} // namespace engine
