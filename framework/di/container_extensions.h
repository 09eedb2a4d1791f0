#pragma once

#include "framework/di/dependency_container.h"

#include <memory>
#include <vector>

namespace framework::ContainerExtensions {

// Registers as every implemented interface, then as the class itself.
template <typename T>
di::RegistrationBuilder<T>& AsInterfacesAndSelf(di::RegistrationBuilder<T>& registration) {
    return registration.AsImplementedInterfaces().AsSelf();
}

// Resolves T once the scope's container is built, so a registered single instance exists from then on.
template <typename T>
void AutoResolve(di::ContainerBuilder& builder) {
    builder.RegisterBuildCallback([](di::Scope& scope) { scope.Resolve<T>(); });
}

inline void AutoResolve(di::ContainerBuilder& builder, di::TypeId type) {
    builder.RegisterBuildCallback([type](di::Scope& scope) { scope.Resolve(type); });
}

template <typename T>
std::shared_ptr<T> Instantiate(di::Scope& container, const std::vector<Parameter>& parameters = {}) {
    return container.Instantiate<T>(parameters);
}

inline std::shared_ptr<void> Instantiate(di::Scope& container, const di::Type& type,
                                         const std::vector<Parameter>& parameters = {}) {
    return container.Instantiate(type, parameters);
}

} // namespace framework::ContainerExtensions
