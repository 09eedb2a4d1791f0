#pragma once

#include "engine/assets/asset_handle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {
class IGameAssets;
}

namespace game {

class GrabbableItem;

// Sends an item back to the object pool; one the pool did not hand out (placed in the scene) leaves the world
// by being switched off instead, so it is gone either way.
void ReturnToPool(engine::GameObject& object);

// Loads the object template of the key (auto-unload) and hands its root to `onLoaded` once the load is done; a
// load that fails is logged and hands over nothing. Callers capture weak references only.
engine::AssetHandle LoadItemTemplate(framework::IGameAssets& assets, const std::string& key,
                                     std::function<void(engine::GameObject& root)> onLoaded);

// The spots of a spawner: each spot's template loaded under its key (auto-unload), `onLoaded` with the spot's index
// for each that loads, then `onAllDone` once every load has ended, also when some failed (at once for no spots).
// Callers capture weak references only.
std::vector<engine::AssetHandle> LoadSpotTemplates(framework::IGameAssets& assets, const std::vector<std::string>& keys,
                                                   std::function<void(std::size_t, engine::GameObject&)> onLoaded,
                                                   std::function<void()> onAllDone);

// A pooled, injected copy of a spot's template at the spot, with the spot's rotation or none, parented to the spot
// or not; its item, or null when the template or the spot is missing (a template that has not loaded).
GrabbableItem* SpawnAtSpot(engine::GameObject* prefab, engine::GameObject* spot, bool spotRotation, bool parented);

// Authoring: a plain (unpooled) copy of the template at the spot, parented to it.
void PlaceAtSpot(const engine::GameObject* prefab, engine::GameObject* spot);

} // namespace game
