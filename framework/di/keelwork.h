#pragma once

#include "framework/di/container.h"
#include "framework/tables/blueprint_registration.h"

namespace framework {

// The framework's part of the application scope, registered in a fixed order (the order of initialisation).
// `blueprints` is the game's family of configuration tables.
void RegisterKeelwork(di::ContainerBuilder& builder, const BlueprintFamily& blueprints = {});

} // namespace framework
