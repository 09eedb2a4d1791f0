#pragma once

#include "engine/scene/transform.h"
#include "framework/di/container.h"

namespace framework {

// The framework's part of the application scope, registered in a fixed order (the order of initialisation).
// Objects it creates (the application services, the frame-time overlay) go under `rootTransform`.
void RegisterKeelwork(di::ContainerBuilder& builder, engine::Transform& rootTransform);

} // namespace framework
