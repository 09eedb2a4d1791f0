#pragma once

#include "engine/tasks/task.h"

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

// A one-time "done" that the kit's own waits (polled in its frame work) set, and that tasks await: the task form of
// a wait that is otherwise kept as a callback. Main thread only. A completion that is never set leaves its tasks
// waiting, as the wait it stands for never ended.
class Completion {
public:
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

// A task that ends once the completion is set; at once for none.
inline engine::Task<void> whenDone(std::shared_ptr<Completion> completion) {
    if (completion) {
        co_await *completion;
    }
}

} // namespace sdk
