#pragma once

#include "framework/di/container_adapter.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus_registration.h"

namespace framework::testing {

// The part of the framework composition every scope relies on: the facade, the lifecycle adapter and the bus.
inline void registerKernel(di::ContainerBuilder& b) {
    b.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
    b.Register<ContainerAdapter>(di::Lifetime::Scoped).AsImplementedInterfaces();
    RegisterSignalBus(b);
}

} // namespace framework::testing
