#pragma once

#include "sdk/max/max_full_screen_units.h"
#include "sdk/max/max_view_units.h"
#include "sdk/placeholder/placeholder_units.h"

namespace sdk {

template <typename... T>
struct UnitModuleList {};

// Every unit-module class of the kit: the one place where a new one is added.
using UnitModuleTypes = UnitModuleList<AdUnitModuleAoa_Base, AdUnitModuleBanner_Base, AdUnitModuleCollapse_Base,
                                       AdUnitModuleInter_Base, AdUnitModuleMrecs_Base, AdUnitmoduleReward_Base,
                                       AdUnitModuleNative_Base, AdUnitModuleNativeOverlay_Base,
                                       // AppLovin MAX
                                       AdUnitModuleAoa_Max, AdUnitModuleBanner_Max, AdUnitModuleInter_Max,
                                       AdUnitModuleMrecs_Max, AdUnitmoduleReward_Max>;

} // namespace sdk
