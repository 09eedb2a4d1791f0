#pragma once

#include "engine/scene/transform.h"
#include "framework/di/container.h"
#include "framework/tables/blueprint_registration.h"

namespace framework {

// The framework's part of the application scope, registered in a fixed order (the order of initialisation).
// Objects it creates (the application services, the frame-time overlay) go under `rootTransform`;
// `blueprints` is the game's family of configuration tables.
void RegisterKeelwork(di::ContainerBuilder& builder, engine::Transform& rootTransform,
                      const BlueprintFamily& blueprints = {});

} // namespace framework
