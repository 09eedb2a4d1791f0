#pragma once

namespace game {

class WorldComponentTypes;

// The mini-games' component types of the world file: the four stage kinds, their collectibles, rings and runners,
// the entrance and the object switch.
void addMiniGameTypes(WorldComponentTypes& types);

} // namespace game
