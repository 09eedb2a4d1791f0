#pragma once

#include "engine/tasks/cancellation.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T = void>
class Task;

namespace detail {

// Logs an exception nobody observed, unless it is a cancellation. Defined in task.cpp.
void logUnobserved(const std::exception_ptr& error) noexcept;

// State shared by the running coroutine and its Task handle. The frame is destroyed when both have let go,
// so a Task may be dropped while its coroutine still waits (it then runs on, detached), and a coroutine may
// finish on a worker thread while the main thread holds its Task.
class PromiseBase {
public:
    static constexpr std::uintptr_t kRunning = 0;
    static constexpr std::uintptr_t kCompleted = 1;

    std::suspend_never initial_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    bool completed() const { return state_.load(std::memory_order_acquire) == kCompleted; }

    // Registers the awaiting coroutine. False when the task completed meanwhile: the awaiter then goes on.
    bool setContinuation(std::coroutine_handle<> awaiter) {
        auto expected = kRunning;
        return state_.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(awaiter.address()),
                                              std::memory_order_acq_rel, std::memory_order_acquire);
    }

    // Drops one of the two owners; the last one destroys the frame. True when the frame is gone.
    template <typename Promise>
    static bool release(std::coroutine_handle<Promise> handle) noexcept {
        PromiseBase& self = handle.promise();
        if (self.owners_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
            return false;
        }
        if (self.error_ && !self.observed_) {
            logUnobserved(self.error_);
        }
        handle.destroy();
        return true;
    }

    void rethrowIfFailed() {
        if (error_) {
            observed_ = true;
            std::rethrow_exception(error_);
        }
    }
    void markObserved() { observed_ = true; }

    template <typename Promise>
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            PromiseBase& self = handle.promise();
            const auto previous = self.state_.exchange(kCompleted, std::memory_order_acq_rel);
            // Read before release: the frame may be gone afterwards.
            if (release(handle)) {
                return std::noop_coroutine();
            }
            if (previous != kRunning) {
                return std::coroutine_handle<>::from_address(reinterpret_cast<void*>(previous));
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

private:
    std::atomic<std::uintptr_t> state_{kRunning};
    std::atomic<int> owners_{2};
    std::exception_ptr error_;
    bool observed_ = false;
};

template <typename T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    template <typename U>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    T take() {
        rethrowIfFailed();
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    FinalAwaiter<Promise> final_suspend() const noexcept { return {}; }
    void return_void() noexcept {}
    void take() { rethrowIfFailed(); }
};

} // namespace detail

// An eager coroutine: calling a Task function runs its body at once, up to its first wait that really suspends.
// Awaiting a Task gives its result or rethrows its exception. A Task dropped before it ends does not stop it;
// an exception nobody observes (a forgotten or dropped task) is logged at the exception level when the task
// ends, except a cancellation, which is a normal end. A finished task resumes its awaiter on the thread where
// it finished (see switchToMainThread()).
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool isCompleted() const { return handle_ && handle_.promise().completed(); }

    // The result of a completed task (rethrows its exception). Taking a result moves it out.
    T get() {
        if (!isCompleted()) {
            throw std::logic_error("Task::get() on a task that has not completed");
        }
        return handle_.promise().take();
    }

    // Lets the task run on alone; its exception, if any, is logged.
    void forget() && { reset(); }

    auto operator co_await() && noexcept { return Awaiter{handle_}; }
    auto operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    struct Awaiter {
        Handle handle;
        bool await_ready() const {
            if (!handle) {
                throw std::logic_error("awaiting an empty Task");
            }
            return handle.promise().completed();
        }
        bool await_suspend(std::coroutine_handle<> awaiter) { return handle.promise().setContinuation(awaiter); }
        T await_resume() { return handle.promise().take(); }
    };

    void reset() {
        if (handle_) {
            detail::PromiseBase::release(std::exchange(handle_, nullptr));
        }
    }

    Handle handle_;
};

// Same as task.forget(): for call sites that read better as a function.
template <typename T>
void fireAndForget(Task<T> task) {
    std::move(task).forget();
}

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace engine
