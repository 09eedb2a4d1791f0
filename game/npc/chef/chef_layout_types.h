#pragma once

namespace game {

class WorldComponentTypes;

// The world file's types of the chef, with the characters' shared parts it stands on (sight, navigation,
// animation, the hit entry).
void addChefTypes(WorldComponentTypes& types);

} // namespace game
