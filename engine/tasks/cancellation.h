#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// Ends a wait whose token was cancelled. Fire-and-forget treats it as a normal end, not as an error.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancellationState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t nextId = 0;
};
} // namespace detail

// Observes a CancellationSource. Cheap to copy; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool isCancellationRequested() const { return state_ && state_->cancelled.load(std::memory_order_acquire); }
    bool canBeCancelled() const { return static_cast<bool>(state_); }
    void throwIfCancellationRequested() const {
        if (isCancellationRequested()) {
            throw OperationCanceled();
        }
    }
    // Runs the callback when cancellation is requested (at once if it already was). Called on the cancelling thread.
    void onCancel(std::function<void()> callback) const { addCallback(std::move(callback)); }
    // As onCancel, and returns an id for removeCallback (0 when the callback already ran or never will).
    std::uint64_t addCallback(std::function<void()> callback) const {
        if (!state_) {
            return 0;
        }
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->cancelled.load()) {
                const auto id = ++state_->nextId;
                state_->callbacks.emplace_back(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }
    // Drops a callback that is no longer wanted, so long-lived tokens do not pile them up.
    void removeCallback(std::uint64_t id) const {
        if (!state_ || id == 0) {
            return;
        }
        std::lock_guard lock(state_->mutex);
        std::erase_if(state_->callbacks, [id](const auto& entry) { return entry.first == id; });
    }
    static CancellationToken none() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// Owns a cancellation flag. cancel() is idempotent and thread-safe; reset() starts a fresh flag for new tokens.
class CancellationSource {
public:
    CancellationToken token() const { return CancellationToken(state_); }
    bool isCancellationRequested() const { return state_->cancelled.load(std::memory_order_acquire); }
    void cancel() {
        std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->cancelled.exchange(true)) {
                return;
            }
            callbacks.swap(state_->callbacks);
        }
        for (auto& entry : callbacks) {
            entry.second();
        }
    }
    void reset() { state_ = std::make_shared<detail::CancellationState>(); }

private:
    std::shared_ptr<detail::CancellationState> state_ = std::make_shared<detail::CancellationState>();
};

} // namespace engine
