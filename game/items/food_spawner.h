#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/physics/collision_listeners.h"
#include "engine/tasks/routine_handle.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "game/items/grabbable_item.h"

#include <string>
#include <vector>

namespace game {

// One food spot: where, the template's asset key, and the food last spawned there.
struct FoodPos {
    engine::Weak<engine::GameObject> pos;
    std::string templateName;
    engine::Weak<engine::GameObject> template_; // the loaded template, once loaded
    engine::Weak<GrabbableItem> currentItem;
};

// Fills its food spots when something on its trigger mask walks into its trigger, at most once every 600 s of
// game time.
class FoodSpawner : public framework::InjectableComponent<FoodSpawner>, public engine::ITriggerListener {
public:
    static constexpr double RefillSeconds = 600.0;

    void Inject(std::shared_ptr<framework::IGameAssets> assets) { gameAssets = std::move(assets); }

    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::vector<FoodPos> foodPos;
    engine::LayerMask triggerMask = 0;
    engine::Weak<engine::GameObject> player;
    bool canSpawnFood = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Authoring: a plain copy of every spot's template at its spot, parented to it.
    void SpawnFood();

protected:
    void start() override;

private:
    void LoadTemplates();
    void Respawn();
    void StartCapping();

    std::vector<engine::AssetHandle> handles_;
    engine::RoutineHandle capping_;
};

} // namespace game
