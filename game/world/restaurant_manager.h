#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/npc/customer/customer_behaviour_controller.h"
#include "game/npc/customer/customer_sit_pos.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Keeps the dining room full: `maxCustomer` regular customers and one special customer, each replaced by a new
// one walking in through the door when it leaves. It empties the restaurant (and sends the chefs away) while a
// mini-game runs and refills it afterwards. The regular customers' list is one object, shared with every chef.
class RestaurantManager : public framework::InjectableComponent<RestaurantManager> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<framework::IGameAssets> assets) {
        signalBus = std::move(bus);
        gameAssets = std::move(assets);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    engine::Weak<CustomerSitPos> cusPos;
    int maxCustomer = 2;
    int currentCustomerNum = 0;
    // The kitchen's chefs: each is handed `customers` (again on every change, as a chef keeps a copy of it), sent
    // away during a mini-game and brought back.
    std::vector<engine::Weak<ChiefBehaviourController>> chefs;
    std::shared_ptr<CustomerList> customers = std::make_shared<CustomerList>();
    engine::Weak<CustomerBehaviourController> seggyCustomer;
    std::vector<std::string> customerAddressableKey;
    std::string seggyCustomerKey;
    engine::Weak<engine::GameObject> ChiefSpawnPos;

    engine::Task<void> SpawnCustomer();
    engine::Task<void> SpawnSeggyCustomer();

    void OnRemoveCustomer(const RemoveCustomerSignal& signal);
    void OnStartTransitionMiniGame(const StartTransitionMiniGame& signal);
    void OnEnableNpc();

protected:
    void start() override;
    void onDestroy() override;

private:
    // A copy of the template under `key` at the door, its seats set; none when the restaurant was cleared (or
    // went) while the template loaded, so a spawn begun before a mini-game never lands in it.
    engine::Task<CustomerBehaviourController*> SpawnAtDoor(std::string key);
    void HandCustomersToChefs();
    static void RemoveAndRecycle(CustomerBehaviourController& customer);

    // Counts the clearings: a spawn that finishes under a newer one is dropped.
    int generation_ = 0;
    bool seggyLoading_ = false;
    bool subscribed_ = false;
};

} // namespace game
