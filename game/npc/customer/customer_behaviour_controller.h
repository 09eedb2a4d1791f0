#pragma once

#include "engine/physics/collision_listeners.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_parts.h"
#include "game/npc/customer/customer_sit_pos.h"
#include "game/npc/use_fov.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AchievementHandleService;
class FeeddableItem;
class QuestService;

enum class CustomerGender : std::int32_t { Male = 0, Female = 1 };
BOOST_DESCRIBE_ENUM(CustomerGender, Male, Female)

class CustomerBehaviourController;
// The regular customers present; one list object, shared by the restaurant and every chef.
using CustomerList = std::vector<engine::Weak<CustomerBehaviourController>>;

// A customer: comes in through the door, takes a free seat, waits for the chef's dish, eats and leaves, and
// reacts to the rat (seen, stealing its dish, hitting it). Its behaviours are components on its child objects.
// A customer is a copy of an object template: when it wakes it takes its own children as its behaviours and
// eyes, since the copied references still name the template's.
class CustomerBehaviourController
    : public framework::InjectableComponent<CustomerBehaviourController, BotBehaviourController>,
      public IAlert,
      public IUseFOV,
      public IChefCustomer,
      public engine::ICollisionListener {
public:
    CustomerBehaviourController() { NpcType = NPCType::Customer; }
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<CustomerBehaviourController>(*this);
    }

    void Inject(std::shared_ptr<SpecialReactionBlueprint> reactions, std::shared_ptr<framework::SignalBus> bus,
                std::shared_ptr<GameStateMachine> machine, std::shared_ptr<framework::IGameAssets> assets,
                std::shared_ptr<AchievementHandleService> achievements, std::shared_ptr<QuestService> quests) {
        InjectBase(std::move(reactions), std::move(bus), std::move(machine), std::move(assets));
        achievement = std::move(achievements);
        quest = std::move(quests);
    }

    CustomerGender gender = CustomerGender::Male;
    engine::Weak<framework::AudioSourceController> audioSource;
    std::shared_ptr<AchievementHandleService> achievement;
    std::shared_ptr<QuestService> quest;
    bool hasSeat = false;
    bool redNeck = false;
    bool gotServeFood = false;
    bool doneEating = false;
    bool foodGotTaken = false;
    // Shared by the copies of one template.
    std::shared_ptr<const CustomerDataConfig> customerDataConfig = std::make_shared<const CustomerDataConfig>();
    EatPos currentEatPos;
    engine::Weak<FeeddableItem> currentFood;
    engine::Weak<engine::GameObject> DamageDealer;
    engine::Weak<CustomerSitPos> sitPos;
    bool inChaos = false;
    // The asset key of the dish the chef serves; its template is loaded when the customer starts.
    std::string testFood;
    bool isSpecial = false;
    // Counts the visits: a dish cooked for one visit must not be served in the next (the chef compares it).
    int visit = 0;

    // IUseFOV
    engine::GameObject* target() const override { return target_.get(); }
    void target(engine::GameObject* value) override { target_ = value; }
    void SetTarget(engine::GameObject* seen) override;
    // IAlert: customers ignore thrown items landing near them.
    void Alert(engine::Transform&) override {}

    // A new visit: the meal's flags cleared, a random free seat, the walk to it.
    void ResetCustomer();
    // Gives the seat back without the leaving signal (the restaurant recycles the customer).
    void RemoveCustomerImmediately();
    // IChefCustomer: what the chef reads and calls to serve this customer.
    bool GotServeFood() const override { return gotServeFood; }
    engine::GameObject* ServePos() const override { return currentEatPos.servePos.get(); }
    void ServeFood() override;
    void ServeFood(FeeddableItem& food);
    // The next routine behaviour: the walk to the seat, back to the meal, or out.
    void BackToIdle();
    // Takes a random free seat (or keeps the one it has); with no seat free the customer has none.
    const EatPos& GetRandomSeat();
    void SnapSitPos();
    // Gives the seat back and tells the restaurant, once per visit.
    void LeaveRestaurant();
    void SwitchToNewBehaviour(engine::GameObject& behaviour);
    void RemoveTarget() { target_ = nullptr; }

    // Whether the served dish is gone from its plate: grabbed, destroyed or inactive.
    bool FoodIsTaken() const;
    // The customer's object back to its pool (the restaurant spawns the next one).
    void RecycleSelf();

    // The voice: pooled sounds at the customer, remembered as audioSource.
    void RandomSoundScreamOrAngry(float seconds);
    void PlayChaosSound(float seconds);
    void PlayTiredSound(float seconds);
    void PlaySoundGetHit();
    void StopCurrentSound();
    // The counts of a hit: the throw-at-a-customer achievement and the quest hook.
    void MGetHit();

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void AdoptOwnParts();
    void PlayVoice(const std::string& name, int mode, float seconds);
    engine::Task<void> LoadFoodTemplate(std::string key);

    engine::Weak<engine::GameObject> target_;
    engine::Weak<engine::GameObject> foodTemplate_;
    bool subscribed_ = false;
};

// The customers' behaviours find their tuning through this (CustomerProperties).
inline std::shared_ptr<const CustomerDataConfig> BotDataConfigOf(const CustomerBehaviourController& customer) {
    return customer.customerDataConfig;
}

} // namespace game
