#pragma once

namespace engine {
class AssetStore;
}

namespace game {

// The object templates of the things lying about the world, by asset key: every food of the food table
// ("Food_" and its name), the jetpack pickup "Jetpack_Item", the box "Item_Box", and the breakables "FlowerVase",
// "WaterGlass" and "PorcelainPlate" with their pieces (the name and "_Brake").
void AddItemTemplates(engine::AssetStore& store);

} // namespace game
