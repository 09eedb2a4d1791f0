#pragma once

namespace game {

class WorldComponentTypes;

// The world file's types of the customers, the dog, the restaurant and the teleports (the characters' shared
// parts are registered with the chef's types).
void addRestaurantNpcTypes(WorldComponentTypes& types);

} // namespace game
