#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A subscription to an Event. Move-only; disconnects when destroyed unless released.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto fn = std::exchange(disconnect_, nullptr)) {
            fn();
        }
    }
    // Keeps the subscription for the life of the event.
    void release() { disconnect_ = nullptr; }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// A multicast delegate. Handlers run in subscription order. Subscribing or disconnecting while the event
// is being raised is safe: a handler added during a raise is first called on the next raise, a handler
// removed during a raise is not called after its removal. Single-threaded, like the rest of the main loop.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection subscribe(Handler handler) {
        const std::uint64_t id = ++state_->nextId;
        state_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) {
                s->remove(id);
            }
        });
    }

    void operator()(Args... args) const { raise(args...); }

    void raise(Args... args) const {
        // Copy the handler pointers: the list may change while handlers run.
        const auto snapshot = state_->slots;
        for (const auto& slot : snapshot) {
            if (state_->isLive(slot.id)) {
                (*slot.handler)(args...);
            }
        }
    }

    std::size_t size() const { return state_->slots.size(); }
    bool empty() const { return state_->slots.empty(); }
    void clear() { state_->slots.clear(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        void remove(std::uint64_t id) {
            std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
        }
        bool isLive(std::uint64_t id) const {
            for (const auto& s : slots) {
                if (s.id == id) {
                    return true;
                }
            }
            return false;
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
