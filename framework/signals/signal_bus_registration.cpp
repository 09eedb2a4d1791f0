/*
 * Gives each scope its own bus while all of them draw on one MessageBrokers.
 */
#include "framework/signals/signal_bus_registration.h"

namespace framework {

void RegisterSignalBus(di::ContainerBuilder& builder) {
    builder.Register<SignalBus>(di::Lifetime::Scoped).AsImplementedInterfaces().AsSelf();
    builder.Register<MessageBrokers>(di::Lifetime::Singleton).AsSelf();
}

} // namespace framework
