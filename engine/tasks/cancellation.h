#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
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
    CancellationState() = default;
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;
    // A linked state takes its callback off its parents when it goes, so a long-lived parent does not keep one
    // dead callback per child it ever had.
    ~CancellationState();

    // Marks the flag and runs the callbacks, once; thread-safe.
    void cancel();
    // Cancels this state when the parent state is cancelled (at once if it already is).
    static void link(const std::shared_ptr<CancellationState>& child, const std::shared_ptr<CancellationState>& parent);
    std::uint64_t addCallback(std::function<void()> callback);
    void removeCallback(std::uint64_t id);

    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t nextId = 0;
    std::vector<std::pair<std::weak_ptr<CancellationState>, std::uint64_t>> parents;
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
        return state_ ? state_->addCallback(std::move(callback)) : 0;
    }
    // Drops a callback that is no longer wanted, so long-lived tokens do not pile them up.
    void removeCallback(std::uint64_t id) const {
        if (state_ && id != 0) {
            state_->removeCallback(id);
        }
    }
    static CancellationToken none() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// Owns a cancellation flag. cancel() is idempotent and thread-safe; reset() starts a fresh flag for new tokens.
// A linked source also ends when any of its parent tokens is cancelled (a routine's own source under its
// component's lifetime, say); cancelling the child leaves the parents alone.
class CancellationSource {
public:
    CancellationSource() = default;
    explicit CancellationSource(const CancellationToken& parent) : CancellationSource({parent}) {}
    explicit CancellationSource(std::initializer_list<CancellationToken> parents)
        : parents_(parents.begin(), parents.end()) {
        linkParents();
    }

    CancellationToken token() const { return CancellationToken(state_); }
    bool isCancellationRequested() const { return state_->cancelled.load(std::memory_order_acquire); }
    void cancel() { state_->cancel(); }
    // A fresh flag, still linked to the same parents (so already cancelled when one of them is).
    void reset() {
        state_ = std::make_shared<detail::CancellationState>();
        linkParents();
    }

private:
    void linkParents() {
        for (const auto& parent : parents_) {
            if (parent.state_) {
                detail::CancellationState::link(state_, parent.state_);
            }
        }
    }

    std::shared_ptr<detail::CancellationState> state_ = std::make_shared<detail::CancellationState>();
    std::vector<CancellationToken> parents_;
};

} // namespace engine
