#pragma once

namespace game {

class WorldComponentTypes;

// The world file's component types of the vehicles, the reward spots and the weapon dispenser.
void addVehicleAndRewardTypes(WorldComponentTypes& t);

} // namespace game
