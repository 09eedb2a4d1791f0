/*
 * Spawns customers through asynchronous template loads and keeps the chefs' lists in step with its
 * own. Start subscribes to the signals and launches the first spawns; each finished regular spawn
 * joins the list, which is then copied to every chef. A removal signal starts a replacement, while
 * the mini-game signal clears everything and raises a generation number that makes loads still
 * under way come to nothing. The special customer is held apart from the list and is not handed to
 * the chefs.
 */
#include "game/world/restaurant_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/transform.h"
#include "framework/di/di_extensions.h"
#include "framework/pool/object_pool_extensions.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void RestaurantManager::start() {
    if (!framework::DIExtensions::ScopeForSceneObject(engine(), &gameObject())) {
        // Customers are filled by the world's scope as they are spawned; a world without one gets none.
        engine::log::error("The restaurant has no scope to fill its customers from: none come");
        return;
    }
    if (signalBus) {
        signalBus->TrySubscribe<&RestaurantManager::OnRemoveCustomer>(this);
        signalBus->TrySubscribe<&RestaurantManager::OnStartTransitionMiniGame>(this);
        // The signal type is named here because the handler takes no argument from which it could
        // be deduced.
        signalBus->TrySubscribe<EnableNpc, &RestaurantManager::OnEnableNpc>(this);
        subscribed_ = true;
    }
    for (int i = 0; i < maxCustomer; ++i) {
        SpawnCustomer().forget();
    }
    SpawnSeggyCustomer().forget();
    HandCustomersToChefs();
}

void RestaurantManager::onDestroy() {
    // Start may have returned before subscribing, and then there is nothing to undo.
    if (subscribed_) {
        signalBus->TryUnsubscribe<&RestaurantManager::OnRemoveCustomer>(this);
        signalBus->TryUnsubscribe<&RestaurantManager::OnStartTransitionMiniGame>(this);
        signalBus->TryUnsubscribe<EnableNpc, &RestaurantManager::OnEnableNpc>(this);
    }
}

// Returns null when the result is no longer wanted and throws when the template is unusable. The
// key is taken by value so that it outlives the caller's string while the load is pending.
engine::Task<CustomerBehaviourController*> RestaurantManager::SpawnAtDoor(std::string key) {
    if (!gameAssets) {
        throw std::logic_error("The restaurant has no asset library to load " + key);
    }
    engine::Weak<RestaurantManager> self(this);
    const int generation = generation_;
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    // The weak reference is tested first, since reading `generation_` needs a living object. A
    // spawn begun at generation 0 is dropped if a mini-game has raised it to 1 meanwhile.
    if (!self || generation != generation_) {
        co_return nullptr;
    }
    const auto asset = handle.result();
    engine::GameObject* prefab = asset ? asset->root() : nullptr;
    if (!prefab) {
        throw std::runtime_error("Can't load the customer " + key);
    }
    engine::GameObject* door = cusPos ? cusPos->door.get() : nullptr;
    // Without a door the customer appears at the restaurant's own position, unrotated.
    const engine::Vector3 at = door ? door->transform().position() : transform().position();
    const engine::Quaternion facing = door ? door->transform().rotation() : engine::identityRotation();
    engine::GameObject* copy = framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, at, facing);
    auto* customer = copy ? copy->getComponent<CustomerBehaviourController>() : nullptr;
    if (!customer) {
        throw std::runtime_error("The template " + key + " is no customer");
    }
    customer->sitPos = cusPos;
    co_return customer;
}

engine::Task<void> RestaurantManager::SpawnCustomer() {
    if (currentCustomerNum >= maxCustomer) {
        co_return;
    }
    if (customerAddressableKey.empty()) {
        engine::log::error("The restaurant has no customer templates to spawn");
        co_return;
    }
    const auto count = static_cast<std::int32_t>(customerAddressableKey.size());
    const std::string key = customerAddressableKey[static_cast<std::size_t>(engine().random().range(0, count))];
    CustomerBehaviourController* customer = co_await SpawnAtDoor(key);
    // Null also covers a restaurant destroyed during the load, so no member may be used between
    // the await and this test.
    if (!customer) {
        co_return;
    }
    customers->emplace_back(customer);
    customer->ResetCustomer();
    HandCustomersToChefs();
}

engine::Task<void> RestaurantManager::SpawnSeggyCustomer() {
    if (seggyCustomer || seggyLoading_) {
        co_return;
    }
    // Set before the await, so further calls during the load return at once; OnEnableNpc makes one
    // call per regular customer and still gets a single special one.
    seggyLoading_ = true;
    engine::Weak<RestaurantManager> self(this);
    CustomerBehaviourController* customer = nullptr;
    try {
        customer = co_await SpawnAtDoor(seggyCustomerKey);
    } catch (...) {
        // The restaurant may have gone before the failure arrives, so the flag is reset only if it
        // still exists. Otherwise a failed load would block later attempts.
        if (self) {
            seggyLoading_ = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    seggyLoading_ = false;
    if (!customer) {
        co_return;
    }
    seggyCustomer = customer;
    customer->ResetCustomer();
}

void RestaurantManager::OnRemoveCustomer(const RemoveCustomerSignal& signal) {
    CustomerBehaviourController* customer = signal.customer.get();
    if (!customer) {
        return;
    }
    if (customer->isSpecial) {
        // Cleared first, because SpawnSeggyCustomer returns at once while this still points to a
        // customer.
        seggyCustomer = nullptr;
        SpawnSeggyCustomer().forget();
        return;
    }
    auto& list = *customers;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [customer](const auto& entry) { return !entry || entry.get() == customer; }),
               list.end());
    // The chefs get the shortened list now, as the replacement joins only when its template has
    // loaded.
    HandCustomersToChefs();
    SpawnCustomer().forget();
}

void RestaurantManager::RemoveAndRecycle(CustomerBehaviourController& customer) {
    customer.RemoveCustomerImmediately();
    // The state is read after the removal call, and an object that is already inactive is not
    // recycled.
    if (customer.gameObject().activeSelf()) {
        framework::ObjectPoolExtensions::Recycle(customer.gameObject());
    }
}

void RestaurantManager::OnStartTransitionMiniGame(const StartTransitionMiniGame&) {
    // Raised before anything is removed, so that spawns still loading count as outdated from here
    // on.
    ++generation_;
    // Lets the refill after the mini-game start a new special customer even if the dropped load
    // has not ended yet.
    seggyLoading_ = false;
    for (const auto& entry : *customers) {
        if (CustomerBehaviourController* customer = entry.get()) {
            RemoveAndRecycle(*customer);
        }
    }
    customers->clear();
    if (CustomerBehaviourController* special = seggyCustomer.get()) {
        RemoveAndRecycle(*special);
    }
    seggyCustomer = nullptr;
    HandCustomersToChefs();
    for (const auto& chef : chefs) {
        if (ChiefBehaviourController* c = chef.get()) {
            c->gameObject().setActive(false);
        }
    }
}

void RestaurantManager::OnEnableNpc() {
    for (int i = 0; i < maxCustomer; ++i) {
        SpawnCustomer().forget();
        SpawnSeggyCustomer().forget();
    }
    for (const auto& chef : chefs) {
        if (ChiefBehaviourController* c = chef.get()) {
            // The chef is moved while still inactive, so it reappears at its spawn point; without
            // one it stays where it was.
            if (engine::GameObject* spawn = ChiefSpawnPos.get()) {
                c->transform().setPosition(spawn->transform().position());
            }
            c->gameObject().setActive(true);
        }
    }
    // Customers whose templates are still loading are missing from this copy; SpawnCustomer hands
    // the list out again as each arrives.
    HandCustomersToChefs();
}

void RestaurantManager::HandCustomersToChefs() {
    for (const auto& chef : chefs) {
        if (ChiefBehaviourController* c = chef.get()) {
            // Each chef's list is rebuilt from nothing, so customers who have left do not linger
            // in it.
            c->customers.clear();
            for (const auto& entry : *customers) {
                c->customers.emplace_back(entry.get());
            }
        }
    }
}

} // namespace game
