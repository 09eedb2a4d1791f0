#pragma once

#include "engine/tasks/task.h"

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

// A one-time "done" that the kit's own waits (polled in its frame work) set, and that tasks await: the task form of
// a wait that is otherwise kept as a callback. Main thread only. Whoever runs the wait owns the completion; when it
// drops a completion that was never set (the facade went away mid-wait), the wait is over all the same and its
// tasks end, so no waiting routine is left behind.
class Completion {
public:
    Completion() = default;
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;
    ~Completion() { set(); }

    bool done() const { return done_; }
    void set() {
        if (std::exchange(done_, true)) {
            return;
        }
        for (auto waiting : std::exchange(waiting_, {})) {
            waiting.resume();
        }
    }

    auto operator co_await() {
        struct Awaiter {
            Completion& completion;
            bool await_ready() const noexcept { return completion.done_; }
            void await_suspend(std::coroutine_handle<> handle) { completion.waiting_.push_back(handle); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    bool done_ = false;
    std::vector<std::coroutine_handle<>> waiting_;
};

// A task that ends once the completion is set (or dropped); at once for none. The task does not keep the
// completion alive: its owner does.
inline engine::Task<void> whenDone(Completion* completion) {
    if (completion) {
        co_await *completion;
    }
}

} // namespace sdk
