#pragma once

#include "framework/di/container.h"

namespace framework {

// Composes the screen flow in the application scope: the screen manager under its interfaces and the
// screen-flow signals. The scope also needs an IViewTemplates and a UIRuntime.
void RegisterScreenManager(di::ContainerBuilder& builder);

} // namespace framework
