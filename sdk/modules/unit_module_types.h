/*
 * Gathers the headers of the unit-module classes and lists the classes as template arguments, from
 * which the registry builds its table. A listed class needs a kClassName and must be a component
 * deriving from AdUnitModule. The MAX group has no collapse, native or native-overlay class, so
 * MAX units of those formats can fall to the placeholder class in Init_Base::checkUnitInit.
 */
#pragma once

#include "sdk/max/max_full_screen_units.h"
#include "sdk/max/max_view_units.h"
#include "sdk/placeholder/placeholder_units.h"
// AdMob
#include "sdk/admob/admob_banner_units.h"
#include "sdk/admob/admob_full_screen_units.h"
#include "sdk/admob/admob_mrecs_unit.h"
#include "sdk/admob/admob_native_units.h"

namespace sdk {

// An empty tag type: only its argument pack matters, which classesOf deduces.
template <typename... T>
struct UnitModuleList {};

// Every unit-module class of the kit: the one place where a new one is added.
using UnitModuleTypes = UnitModuleList<AdUnitModuleAoa_Base, AdUnitModuleBanner_Base, AdUnitModuleCollapse_Base,
                                       AdUnitModuleInter_Base, AdUnitModuleMrecs_Base, AdUnitmoduleReward_Base,
                                       AdUnitModuleNative_Base, AdUnitModuleNativeOverlay_Base,
                                       // AppLovin MAX
                                       AdUnitModuleAoa_Max, AdUnitModuleBanner_Max, AdUnitModuleInter_Max,
                                       AdUnitModuleMrecs_Max, AdUnitmoduleReward_Max,
                                       // AdMob
                                       AdUnitModuleAoa_Admob, AdUnitModuleInter_Admob, AdUnitModuleReward_Admob,
                                       AdUnitModuleBanner_Admob, AdUnitModuleCollapse_Admob, AdUnitModuleMrecs_Admob,
                                       AdUnitModuleNative_Admob, AdUnitModuleNativeOverlay_Admob>;

} // namespace sdk
