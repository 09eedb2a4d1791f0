#pragma once

#include "engine/events/event.h"

#include <functional>
#include <utility>

namespace engine {

// A value that tells its subscribers when it changes. A subscriber gets the current value at once, then every
// new value; setting an equal value notifies nobody. Hand out a `const ReadOnlyReactiveProperty<T>&` to let
// others watch without setting. A value set by a handler is delivered after the current round. Single-threaded.
template <typename T>
class ReadOnlyReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& value() const { return value_; }

    // Connected before the current value is delivered, so a change made by that first call is seen too.
    [[nodiscard]] Connection subscribe(Handler handler) const {
        auto connection = changed_.subscribe(handler);
        handler(value_);
        return connection;
    }

protected:
    ReadOnlyReactiveProperty() = default;
    explicit ReadOnlyReactiveProperty(T initial) : value_(std::move(initial)) {}
    ~ReadOnlyReactiveProperty() = default;

    void assign(T value) {
        if (value == value_) {
            return;
        }
        value_ = std::move(value);
        if (notifying_) {
            // Set from a handler: finish this round, then deliver the newer value, so nobody ends on a stale one.
            changedAgain_ = true;
            return;
        }
        notifying_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{notifying_};
        do {
            changedAgain_ = false;
            const T current = value_;
            changed_.raise(current);
        } while (changedAgain_);
    }

private:
    T value_{};
    mutable Event<const T&> changed_;
    bool notifying_ = false;
    bool changedAgain_ = false;
};

template <typename T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

    void setValue(T value) { this->assign(std::move(value)); }
    ReactiveProperty& operator=(T value) {
        setValue(std::move(value));
        return *this;
    }
};

} // namespace engine
