#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/physics/collision_listeners.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/items/grabbable_item.h"
#include "game/player/player_signals.h"
#include "game/shell/services/component_locator_service.h"

#include <string>
#include <vector>

namespace game {

class WeaponBase;

// One item spot: where, the template's asset key, and the item last spawned there.
struct ItemPos {
    engine::Weak<engine::GameObject> Pos;
    std::string TemplateName;
    engine::Weak<engine::GameObject> Template; // the loaded template, once loaded
    engine::Weak<GrabbableItem> CurrentItem;
};

// Keeps its item spots filled each time the rat walks into its trigger, and hands the weapon the player picks to
// the rat. Only a spawner that hands over weapons answers the weapon choice, so a world with several spawners
// marks one; a lone spawner does it by default.
class ElementSpawner : public framework::InjectableComponent<ElementSpawner>, public engine::ITriggerListener {
public:
    // Far out of sight: where a weapon waits, held still, for the hand to take it.
    static constexpr engine::Vector3 WeaponWaitPos{1000.0f, 1000.0f, 1000.0f};

    void Inject(std::shared_ptr<IComponentLocatorService> locator, std::shared_ptr<framework::IGameAssets> assets,
                std::shared_ptr<framework::SignalBus> bus) {
        componentLocator = std::move(locator);
        gameAssets = std::move(assets);
        signalBus = std::move(bus);
    }

    std::shared_ptr<IComponentLocatorService> componentLocator;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::vector<ItemPos> itemPos;
    std::vector<engine::Weak<WeaponBase>> CurrentWeaponSpawner;
    bool HandsOverWeapons = true;

    void onTriggerEnter(engine::Collider& other) override;

    // Authoring: a plain copy of every spot's template at its spot, parented to it.
    void SpawnItems();

protected:
    void start() override;
    void onDestroy() override;

private:
    void LoadTemplates();
    void Respawn();
    void GetItemSpawner(const SpawnItemElementSignal& signal);
    void HandOver(WeaponBase& weapon);

    std::vector<engine::AssetHandle> handles_;
    engine::AssetHandle weaponHandle_;
    bool subscribed_ = false;
};

} // namespace game
