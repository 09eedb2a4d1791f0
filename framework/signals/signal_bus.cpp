/*
 * Finds a bus's subscriptions by key and ends them all on disposal.
 */
#include "framework/signals/signal_bus.h"

#include <algorithm>

namespace framework {

std::vector<SignalBus::Subscription>::iterator SignalBus::findSubscription(const Key& key) {
    // TrySubscribe refuses a key that is already listed, so the first match is the only one.
    return std::find_if(subscriptions_.begin(), subscriptions_.end(),
                        [&key](const Subscription& s) { return s.key == key; });
}

void SignalBus::LateDispose() {
    for (auto& s : subscriptions_) {
        s.connection.disconnect();
    }
    subscriptions_.clear();
    isDisposed_ = true;
    std::lock_guard lock(brokersMutex_);
    brokers_.clear();
}

} // namespace framework
