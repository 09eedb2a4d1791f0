#pragma once

// The vehicles and the rat's seat; kept under this name for the code that still includes it.
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
