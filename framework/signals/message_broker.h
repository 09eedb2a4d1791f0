#pragma once

#include "engine/events/event.h"
#include "framework/di/type_id.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace framework {

class IMessageBroker {
public:
    virtual ~IMessageBroker() = default;
};

// One publisher and subscriber endpoint for one signal type. Handlers run in subscription order, synchronously on
// the publishing thread. Subscribing or ending a subscription during a delivery is safe: a new handler takes part
// from the next delivery on, an ended one is not called again. Publishing from a worker thread is safe too.
template <typename T>
class MessageBroker : public IMessageBroker {
public:
    using Handler = std::function<void(const T&)>;

    [[nodiscard]] engine::Connection Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        {
            std::lock_guard lock(state_->mutex);
            auto next = std::make_shared<List>(*state_->entries);
            entry->id = ++state_->nextId;
            next->push_back(entry);
            state_->entries = std::move(next);
        }
        std::weak_ptr<State> weak = state_;
        return engine::Connection([weak, entry] {
            entry->live = false;
            if (auto s = weak.lock()) {
                s->remove(entry->id);
            }
        });
    }

    void Publish(const T& signal) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot = state_->entries;
        }
        for (const auto& entry : *snapshot) {
            if (entry->live) {
                entry->handler(signal);
            }
        }
    }

    std::size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->entries->size();
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    // Copy on write: a delivery walks the list it started with.
    struct State {
        mutable std::mutex mutex;
        std::shared_ptr<const List> entries = std::make_shared<List>();
        std::uint64_t nextId = 0;
        void remove(std::uint64_t id) {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>(*entries);
            std::erase_if(*next, [id](const auto& e) { return e->id == id; });
            entries = std::move(next);
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Supplies the broker of any signal type on demand; one per application, so every scope shares the brokers.
class MessageBrokers {
public:
    template <typename T>
    MessageBroker<T>& Get() {
        std::lock_guard lock(mutex_);
        auto& slot = brokers_[di::typeOf<T>()];
        if (!slot) {
            slot = std::make_shared<MessageBroker<T>>();
        }
        return static_cast<MessageBroker<T>&>(*slot);
    }

    template <typename T>
    std::shared_ptr<MessageBroker<T>> Share() {
        Get<T>();
        std::lock_guard lock(mutex_);
        return std::static_pointer_cast<MessageBroker<T>>(brokers_[di::typeOf<T>()]);
    }

private:
    std::mutex mutex_;
    std::map<di::TypeId, std::shared_ptr<IMessageBroker>> brokers_;
};

} // namespace framework
