#pragma once

#include "framework/di/container.h"

namespace framework {

// The framework's part of the application scope, registered in a fixed order (the order of initialisation).
void RegisterKeelwork(di::ContainerBuilder& builder);

} // namespace framework
