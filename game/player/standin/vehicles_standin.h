#pragma once

// What the player's hub needs of the vehicles until they are built: a vehicle's kind and the seat that knows
// which vehicle the rat may enter. The vehicle subsystem replaces these with its own classes under the same names.
#include "engine/scene/component.h"
#include "game/player/player_signals.h"

namespace game {

class VehicleBase : public engine::Component {
public:
    VehicleType Type = VehicleType::None;
};

class PlayerOnVehicle : public engine::Component {
public:
    engine::Weak<VehicleBase> CurrentVehicle;
};

} // namespace game
