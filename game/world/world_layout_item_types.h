#pragma once

namespace game {

class WorldComponentTypes;

// The things lying about the world and what keeps them stocked: grabbable, feedable, breakable and equipable
// items, broken pieces, the food and element spawners, plugs, throwers and contact effects.
void addItemTypes(WorldComponentTypes& types);

// The scene scripts of the world's dressing and the developer tools: the mouse orbit camera, the touch area, the
// native-ad test holder, animated textures and sprite shadows.
void addSceneScriptTypes(WorldComponentTypes& types);

} // namespace game
