/*
 * Follows a hit on an NPC from the listener through the switcher to the reaction, along with its
 * side effects: coins, an InteractNPC signal and an analytics event. The fixture builds a waiter
 * with an idle, a hit and a special behaviour, injects its services, and activates it. A hit that
 * switches the behaviour plays the reaction twice, once called directly by the listener and once
 * from the behaviour's own entry in a later frame, and the test behaviours count the two apart. A
 * character without a matching behaviour logs an error and pays nothing.
 */
#include "../world/env_fixture.h"
#include "framework/di/injectable_component.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/bot_properties.h"
#include "game/player/player_item_handler.h"
#include "game/shell/signals/player_signals.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Copyable, as a character made from an object template is.
class HitTestController : public engine::CloneableComponent<HitTestController, BotBehaviourController> {};

// A hit behaviour and a special-reaction behaviour that count what the switcher and the hit entry ask of them.
class HitTestReaction : public engine::CloneableComponent<HitTestReaction>, public IBotEnterBehaviour, public IGetHit {
public:
    // The entry plays the reaction too, so reactions minus entries is the number of direct calls
    // from outside.
    void EnterBehaviour(BotBehaviourController&) override {
        ++entries;
        DoReactionByAngle();
    }
    void DoReactionByAngle() override { ++reactions; }
    int entries = 0;
    int reactions = 0;
};
class HitTestSpecial : public engine::CloneableComponent<HitTestSpecial>,
                       public IBotEnterBehaviour,
                       public ISpecialReaction {
public:
    // Replays the kind held in the inherited Reaction, so that member must be set before the entry
    // comes, or the second run would differ from the first.
    void EnterBehaviour(BotBehaviourController&) override { DoSpecialReaction(Reaction); }
    void DoSpecialReaction(SpecialReaction reaction) override { runs.push_back(reaction); }
    std::vector<SpecialReaction> runs;
};
// Counts InteractNPC while it lives.
class HitTestInteractions {
public:
    // Subscribes with its own address, so the object must stay where it was built.
    explicit HitTestInteractions(framework::SignalBus& bus) : bus_(&bus) {
        bus_->Subscribe<InteractNPC, &HitTestInteractions::On>(this);
    }
    ~HitTestInteractions() { bus_->TryUnsubscribe<InteractNPC, &HitTestInteractions::On>(this); }
    // A copy would not be subscribed itself, yet its destructor would still try to unsubscribe.
    HitTestInteractions(const HitTestInteractions&) = delete;
    HitTestInteractions& operator=(const HitTestInteractions&) = delete;
    void On(const InteractNPC&) { ++count; }
    int count = 0;

private:
    framework::SignalBus* bus_;
};

// A starting point that is neither a hit nor a special reaction, so leaving it proves that a
// switch took place.
class HitTestIdle : public engine::CloneableComponent<HitTestIdle>, public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController&) override {}
};

// A waiter that stands in Idle, with its services injected and its start already over, when a test
// begins.
class BotHitEntry : public testing::EnvWorld {
protected:
    void SetUp() override {
        EnvWorld::SetUp();
        engine::GameObject& character = env->createObject("Waiter");
        character.setActive(false);
        idle = &behaviour<HitTestIdle>(character, "Idle");
        reaction = &behaviour<HitTestReaction>(character, "Hit");
        special = &behaviour<HitTestSpecial>(character, "Special");
        controller = &character.addComponent<HitTestController>();
        controller->NpcType = NPCType::Customer;
        // The ID and the type are expected again as numbers in the analytics event: 7 for this ID
        // and 2 for Customer.
        controller->NpcID = 7;
        for (engine::Component* b : std::initializer_list<engine::Component*>{idle, reaction, special}) {
            controller->behaviours.emplace_back(&b->gameObject());
        }
        controller->currentBehaviour = &idle->gameObject();
        listener = &character.addComponent<BotListenerAction>();
        // Injection comes before activation, so the components have their services by the time
        // they first run.
        framework::di::InjectSceneObject(*scope, character);
        character.setActive(true);
        engine.runFrames(3);
    }
    // Gives each behaviour a named child object of its own; the test with the copied character
    // finds the copies by these names.
    template <typename T>
    T& behaviour(engine::GameObject& character, const char* name) {
        engine::GameObject& object = env->createObject(name);
        object.transform().setParent(&character.transform(), false);
        return object.addComponent<T>();
    }

    HitTestIdle* idle = nullptr;
    HitTestReaction* reaction = nullptr;
    HitTestSpecial* special = nullptr;
    HitTestController* controller = nullptr;
    BotListenerAction* listener = nullptr;
};

TEST_F(BotHitEntry, AHitSwitchesToTheReactionPlaysItAtOnceAndAgainOnEntryAndPaysFiveCoins) {
    HitTestInteractions interactions(*bus);
    // Coins are compared with this starting value, so the test does not depend on what the save
    // begins with.
    const int coins = localData->CurrentCoin();
    engine::GameObject& rat = env->createObject("Rat");

    listener->GetHit(&rat, nullptr, nullptr);
    // No frame has run yet: the switch, the stored dealer and the first reaction all happen inside
    // GetHit.
    EXPECT_EQ(controller->CurrentBehaviour(), &reaction->gameObject());
    EXPECT_EQ(reaction->DamageDealer.get(), &rat);
    EXPECT_EQ(reaction->reactions, 1) << "the entry's direct call";
    engine.runFrames(2);
    EXPECT_EQ(reaction->entries, 1);
    EXPECT_EQ(reaction->reactions, 2) << "and the behaviour's own entry a frame later";
    EXPECT_EQ(localData->CurrentCoin(), coins + 5);
    // Two reactions, but a single hit: the signal and the coins must not be doubled by the entry's
    // own run.
    EXPECT_EQ(interactions.count, 1);
    const auto events = analytics.named("npc_get_hit");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (GameAnalytics::Parameters{{"npc_get_hit_npc_id", std::int64_t{7}},
                                                               {"npc_get_hit_npc_type", std::int64_t{2}}}));
}

TEST_F(BotHitEntry, AHitWhileSwitchingIsBlockedStaysPutButStillPlaysTheReactionAndPays) {
    const int coins = localData->CurrentCoin();
    controller->blockSwitchBehaviour = true;
    listener->GetHit(nullptr, nullptr, nullptr);
    engine.runFrames(2);
    EXPECT_EQ(controller->CurrentBehaviour(), &idle->gameObject());
    // Just the direct call. With the switch refused there is no entry, and so no second run.
    EXPECT_EQ(reaction->reactions, 1);
    EXPECT_EQ(reaction->entries, 0);
    EXPECT_EQ(localData->CurrentCoin(), coins + 5);
}

TEST_F(BotHitEntry, ASpecialHitGetsThroughABlockRunsTwiceAndWithoutAWeaponSendsNoEvent) {
    HitTestInteractions interactions(*bus);
    const int coins = localData->CurrentCoin();
    controller->blockSwitchBehaviour = true;
    listener->GetHitBySpecial(nullptr, true, SpecialReaction::Burnt, nullptr);
    // The special hit lifts the block itself and does not put it back during the call, unlike an
    // ordinary hit, which leaves it alone.
    EXPECT_FALSE(controller->blockSwitchBehaviour);
    EXPECT_EQ(controller->CurrentBehaviour(), &special->gameObject());
    EXPECT_TRUE(special->TriggerChase);
    engine.runFrames(2);
    // The same kind twice: first from the direct call, then from the entry.
    EXPECT_EQ(special->runs, (std::vector<SpecialReaction>{SpecialReaction::Burnt, SpecialReaction::Burnt}));
    EXPECT_EQ(localData->CurrentCoin(), coins + 5);
    EXPECT_EQ(interactions.count, 1);
    EXPECT_TRUE(analytics.named("rat_troll_NPC_weapon").empty());
}

TEST_F(BotHitEntry, WeaponHitsNameTheWeaponUnderEachEntrysOwnParameter) {
    engine::GameObject& object = env->createObject("Taser");
    auto& weapon = object.addComponent<WeaponBase>();
    // Electric is expected as the number 1 in both events below.
    weapon.WeaponName = WeaponName::Electric;
    listener->GetHit(nullptr, nullptr, &weapon);
    listener->GetHitBySpecial(nullptr, false, SpecialReaction::Electric, &weapon);
    // Both entries send the same event name but put the weapon under different keys, so giving
    // them a common key would break this comparison and whatever reads the events by key.
    EXPECT_EQ(
        analytics.named("rat_troll_NPC_weapon"),
        (std::vector<services::AnalyticsEvent>{{"rat_troll_NPC_weapon", {{"rat_troll_NPC_weapon_id", std::int64_t{1}}}},
                                               {"rat_troll_NPC_weapon", {{"weapon_id", std::int64_t{1}}}}}));
    // A hit with a weapon sends the weapon event in place of the plain one.
    EXPECT_TRUE(analytics.named("npc_get_hit").empty());
}

// A character copied from a template (as every customer is) has a hit entry of its own that hits the copy and
// leaves the original alone.
TEST_F(BotHitEntry, ACopiedCharacterHasItsOwnHitEntryThatHitsTheCopy) {
    engine::GameObject& copy = framework::di::InstantiateTemplate(*scope, controller->gameObject());
    auto* copyListener = copy.getComponent<BotListenerAction>();
    auto* copyController = copy.getComponent<HitTestController>();
    ASSERT_NE(copyListener, nullptr);
    ASSERT_NE(copyListener, listener);
    // The copied switcher still names the template's behaviour objects: point it at its own, as a customer does.
    copyController->behaviours.clear();
    for (const char* name : {"Idle", "Hit", "Special"}) {
        copyController->behaviours.emplace_back(copy.findChild(name));
    }
    copyController->currentBehaviour = copy.findChild("Idle");
    engine.runFrames(2);
    auto* copyReaction = copy.findChild("Hit")->getComponent<HitTestReaction>();
    // Taken after the copy was made and started, so just the hit below can change it.
    const int originalReactions = reaction->reactions;
    const int coins = localData->CurrentCoin();

    copyListener->GetHit(nullptr, nullptr, nullptr);
    // Compares with the copy's own child object; the template has a "Hit" child as well.
    EXPECT_EQ(copyController->CurrentBehaviour(), copy.findChild("Hit"));
    EXPECT_GE(copyReaction->reactions, 1);
    EXPECT_EQ(controller->CurrentBehaviour(), &idle->gameObject()) << "the original is not hit";
    EXPECT_EQ(reaction->reactions, originalReactions);
    EXPECT_EQ(localData->CurrentCoin(), coins + BotListenerAction::kCoinsPerHit) << "the copy was injected";
}

TEST_F(BotHitEntry, ACharacterWithoutAHitBehaviourIgnoresTheHitAndPaysNothing) {
    engine::GameObject& dog = env->createObject("Dog");
    // Its behaviour list stays empty, so neither kind of hit finds anything to switch to.
    auto& dogController = dog.addComponent<HitTestController>();
    auto& dogListener = dog.addComponent<BotListenerAction>();
    framework::di::InjectSceneObject(*scope, dog);
    (void)dogController;
    const int coins = localData->CurrentCoin();
    dogListener.GetHit(nullptr, nullptr, nullptr);
    dogListener.GetHitBySpecial(nullptr, false, SpecialReaction::Dance, nullptr);
    // Both calls have to return before the payment, so the balance is untouched after two hits.
    EXPECT_EQ(localData->CurrentCoin(), coins);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No hit behaviour on Dog"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No special reaction behaviour on Dog"));
}

} // namespace
} // namespace game
