#pragma once

#include "sdk/modules/init_admob.h"
#include "sdk/modules/init_applovin.h"
#include "sdk/modules/init_base.h"

namespace sdk {

template <typename... T>
struct NetworkModuleList {};

// Every network module of the kit, in the order the bridge creates them: the one place where one is added.
using NetworkModuleTypes = NetworkModuleList<Init_Admob, Init_Applovin, Init_Base>;

} // namespace sdk
