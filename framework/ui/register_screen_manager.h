#pragma once

#include "framework/di/container.h"

namespace framework {

// Composes the screen flow in the application scope: the scene director, the screen manager under its interfaces,
// the screen-flow signals and the countdown widget; RegisterKeelwork calls it. The scope also needs an
// IViewTemplates and a UIRuntime, and, for views to load through the asset library, an IGameAssets and its store.
// The notification popup's template joins a ViewTemplateRegistry that lacks it.
void RegisterScreenManager(di::ContainerBuilder& builder);

} // namespace framework
