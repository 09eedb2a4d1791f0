#pragma once

#include "engine/events/event.h"
#include "framework/di/dependency_container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/message_broker.h"

#include <fmt/format.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace framework {

namespace detail {

template <typename M>
struct MemberHandler;
template <typename R, typename C, typename A>
struct MemberHandler<R (C::*)(A)> {
    using Signal = std::remove_cvref_t<A>;
    static constexpr bool takesSignal = true;
};
template <typename R, typename C, typename A>
struct MemberHandler<R (C::*)(A) const> : MemberHandler<R (C::*)(A)> {};
template <typename R, typename C>
struct MemberHandler<R (C::*)()> {
    static constexpr bool takesSignal = false;
};
template <typename R, typename C>
struct MemberHandler<R (C::*)() const> : MemberHandler<R (C::*)()> {};

// One address per handler method: with the target object it is the handler's identity.
template <auto M>
struct HandlerTag {
    static constexpr char tag = 0;
};

} // namespace detail

// The typed publish-and-subscribe channel. Each scope has its own bus, which remembers the subscriptions made
// through it and ends them all when the scope is destroyed; all buses share one broker per signal type, so a
// signal fired through any bus reaches the handlers of every scope. A handler is a member function of an object,
// taking the signal or nothing: `bus.Subscribe<&Service::OnPause>(this)`, `bus.Subscribe<Signal,
// &Service::OnAny>(this)`. The subscriber ends its subscriptions (or its scope does) before it goes.
class SignalBus : public ILateDisposable {
public:
    using Dependencies = di::Deps<IDependencyContainer>;
    using Interfaces = di::TypeList<ILateDisposable>;

    explicit SignalBus(std::shared_ptr<IDependencyContainer> container) : container_(std::move(container)) {}

    template <typename T>
    void Fire(const T& signal) {
        // A disposed bus's scope is gone, and with it the brokers it knew: a late fire (an object of that scope
        // being destroyed after it) reaches nobody.
        if (isDisposed_) {
            return;
        }
        Broker<T>().Publish(signal);
    }

    // Delivers a value-initialised signal.
    template <typename T>
    void Fire() {
        Fire(T{});
    }

    template <auto M, typename C>
    void Subscribe(C* target) {
        Subscribe<typename detail::MemberHandler<decltype(M)>::Signal, M>(target);
    }
    template <typename T, auto M, typename C>
    void Subscribe(C* target) {
        if (!TrySubscribe<T, M>(target)) {
            throw std::invalid_argument(message<T, M>("Already subscribed"));
        }
    }

    template <auto M, typename C>
    bool TrySubscribe(C* target) {
        return TrySubscribe<typename detail::MemberHandler<decltype(M)>::Signal, M>(target);
    }
    template <typename T, auto M, typename C>
    bool TrySubscribe(C* target);

    template <auto M, typename C>
    void Unsubscribe(C* target) {
        Unsubscribe<typename detail::MemberHandler<decltype(M)>::Signal, M>(target);
    }
    template <typename T, auto M, typename C>
    void Unsubscribe(C* target) {
        if (!TryUnsubscribe<T, M>(target)) {
            throw std::invalid_argument(message<T, M>("Not subscribed"));
        }
    }

    template <auto M, typename C>
    bool TryUnsubscribe(C* target) {
        return TryUnsubscribe<typename detail::MemberHandler<decltype(M)>::Signal, M>(target);
    }
    template <typename T, auto M, typename C>
    bool TryUnsubscribe(C* target);

    void LateDispose() override;

    std::size_t SubscriptionCount() const { return subscriptions_.size(); }

private:
    struct Key {
        di::TypeId signal;
        const void* target;
        const void* handler;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Subscription {
        Key key;
        engine::Connection connection;
    };

    template <typename T, auto M>
    static std::string message(std::string_view what) {
        return fmt::format("{0} - {1} - {2}", di::shortTypeName<T>(), di::memberName<M>(), what);
    }

    template <typename T, auto M, typename C>
    static Key keyOf(C* target) {
        return {di::typeOf<T>(), static_cast<const void*>(target), &detail::HandlerTag<M>::tag};
    }

    static void requireCallback(const void* target) {
        if (!target) {
            throw std::invalid_argument("Value cannot be null. (Parameter 'callback')");
        }
    }

    template <typename T>
    MessageBroker<T>& Broker();

    std::vector<Subscription>::iterator findSubscription(const Key& key);

    std::shared_ptr<IDependencyContainer> container_;
    std::vector<Subscription> subscriptions_; // in subscription order
    // The table loader's workers fire through the bus, so its broker cache is locked. Their lookups find the
    // broker cached by the main thread's first fire; only a miss resolves through the container.
    std::mutex brokersMutex_;
    std::unordered_map<di::TypeId, IMessageBroker*> brokers_;
    bool isDisposed_ = false;
};

template <typename T>
MessageBroker<T>& SignalBus::Broker() {
    std::lock_guard lock(brokersMutex_);
    auto& cached = brokers_[di::typeOf<T>()];
    if (!cached) {
        std::shared_ptr<MessageBroker<T>> declared;
        std::shared_ptr<MessageBrokers> all;
        if (container_->TryResolve(declared)) {
            cached = declared.get();
        } else if (container_->TryResolve(all)) {
            cached = &all->Get<T>();
        } else {
            brokers_.erase(di::typeOf<T>());
            throw std::logic_error(std::string(di::shortTypeName<T>()) + " - Signal not declared");
        }
    }
    return static_cast<MessageBroker<T>&>(*cached);
}

template <typename T, auto M, typename C>
bool SignalBus::TrySubscribe(C* target) {
    if (isDisposed_) {
        return true;
    }
    requireCallback(target);
    const Key key = keyOf<T, M>(target);
    if (findSubscription(key) != subscriptions_.end()) {
        return false;
    }
    typename MessageBroker<T>::Handler handler;
    if constexpr (detail::MemberHandler<decltype(M)>::takesSignal) {
        handler = [target](const T& signal) { (target->*M)(signal); };
    } else {
        handler = [target](const T&) { (target->*M)(); };
    }
    subscriptions_.push_back({key, Broker<T>().Subscribe(std::move(handler))});
    return true;
}

template <typename T, auto M, typename C>
bool SignalBus::TryUnsubscribe(C* target) {
    if (isDisposed_) {
        return true;
    }
    requireCallback(target);
    auto it = findSubscription(keyOf<T, M>(target));
    if (it == subscriptions_.end()) {
        return false;
    }
    auto connection = std::move(it->connection);
    subscriptions_.erase(it);
    connection.disconnect();
    return true;
}

} // namespace framework
