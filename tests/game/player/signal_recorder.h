#pragma once

#include "framework/signals/signal_bus.h"

#include <vector>

namespace game::testing {

// Records every signal of one type fired on any bus while it lives.
template <typename T>
class Recorder {
public:
    explicit Recorder(framework::SignalBus& bus) : bus_(&bus) { bus_->Subscribe<T, &Recorder::On>(this); }
    ~Recorder() { bus_->TryUnsubscribe<T, &Recorder::On>(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void On(const T& signal) { seen.push_back(signal); }
    std::vector<T> seen;

private:
    framework::SignalBus* bus_;
};

} // namespace game::testing
