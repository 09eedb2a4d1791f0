#pragma once

#include "engine/scene/transform.h"
#include "framework/di/container.h"

namespace framework {

// Registers MinimizeAppService on a new object under the root, wires it once the scope is built, and declares the
// lifecycle signals.
void RegisterApplicationServices(di::ContainerBuilder& builder, engine::Transform& rootTransform);

} // namespace framework
