#pragma once

#include "engine/assets/asset_handle.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace framework {
class IGameAssets;
}

namespace game {

// Sends an item back to the object pool; one the pool did not hand out (placed in the scene) leaves the world
// by being switched off instead, so it is gone either way.
void ReturnToPool(engine::GameObject& object);

// Loads the object template of the key (auto-unload) and hands its root to `onLoaded` once the load is done; a
// load that fails is logged and hands over nothing. Callers capture weak references only.
engine::AssetHandle LoadItemTemplate(framework::IGameAssets& assets, const std::string& key,
                                     std::function<void(engine::GameObject& root)> onLoaded);

} // namespace game
