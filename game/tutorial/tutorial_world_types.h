#pragma once

namespace engine {
class AssetStore;
}

namespace game {

class WorldComponentTypes;

// The tutorial's components of the world file: the fourteen steps, the manager and the two small markers.
void addTutorialTypes(WorldComponentTypes& types);
// The tutorial's object template: the big cheese of the feeding lesson.
void AddTutorialTemplates(engine::AssetStore& assets);

} // namespace game
