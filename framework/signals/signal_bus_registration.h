#pragma once

#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"

namespace framework {

// Registers the bus, one per scope, and the application's brokers. Called once, in the application scope.
void RegisterSignalBus(di::ContainerBuilder& builder);

// Registers the broker of T explicitly in the builder's scope; it is the same broker every bus uses.
template <typename T>
void DeclareSignal(di::ContainerBuilder& builder) {
    builder
        .Register<MessageBroker<T>>(di::Lifetime::Singleton,
                                    [](di::Scope& scope) { return scope.Resolve<MessageBrokers>()->Share<T>(); })
        .AsSelf();
}

} // namespace framework
