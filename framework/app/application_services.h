#pragma once

#include "framework/di/container.h"

namespace framework {

// Registers MinimizeAppService, wires it once the scope is built, and declares the lifecycle signals.
void RegisterApplicationServices(di::ContainerBuilder& builder);

} // namespace framework
