/*
 * Teaches the world layout reader how to create restaurant, customer and dog components by type
 * name. Each registration pairs a name with a component class and, where the class has settings, a
 * function that copies fields of the layout into a new component. Most numbers, flags and texts
 * are read with the member's current value passed along as the fallback, and references are looked
 * up by field name. Two shared helpers cover what the customer and dog controllers have in common.
 */
#include "game/world/npc_layout_types.h"

#include "game/npc/customer/customer_behaviour_controller.h"
#include "game/npc/customer/customer_behaviours.h"
#include "game/npc/customer/customer_reactions.h"
#include "game/npc/dog/dog_behaviour_controller.h"
#include "game/npc/dog/dog_behaviours.h"
#include "game/world/restaurant_manager.h"
#include "game/world/teleport.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

namespace game {

namespace {

// A tuning asset's numbers, each a field of the component under its member's name.
template <typename Config>
void npcReadConfig(Config& config, LayoutFields& f) {
    using Members = boost::describe::describe_members<Config, boost::describe::mod_public>;
    // Visits the public members that Config describes to Boost.Describe, so a new number is read
    // only once it is in that description. Members of a base class are not visited. All of them
    // must accept the result of f.number, and the member's name is also the field's name.
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { config.*member.pointer = f.number(member.name, config.*member.pointer); });
}

// Works for any controller that has these members; no common base class is needed. Renaming one
// means changing both the customer and the dog controller.
template <typename Controller>
void npcReadSwitcher(Controller& c, LayoutFields& f) {
    c.behaviours = f.weakObjects("behaviours");
    c.currentBehaviour = f.object("currentBehaviour");
    c.VFXPos = f.object("VFXPos");
    c.VFXHeadPos = f.object("VFXHeadPos");
    c.NpcID = f.integer("NpcID", c.NpcID);
}

// The strings are the type names used in the layout, so they must stay the same even if a class is
// renamed.
void addCustomerTypes(WorldComponentTypes& t) {
    t.add<CustomerBehaviourController>("CustomerBehaviourController",
                                       [](CustomerBehaviourController& c, LayoutFields& f) {
                                           npcReadSwitcher(c, f);
                                           c.gender = f.enumeration("gender", c.gender);
                                           c.redNeck = f.boolean("redNeck", c.redNeck);
                                           c.isSpecial = f.boolean("isSpecial", c.isSpecial);
                                           c.testFood = f.text("testFood", c.testFood);
                                           // The config is held by pointer, so it is copied before
                                           // it is changed; other holders of the same config keep
                                           // their numbers. The copy also carries over the values
                                           // that the layout does not give. The pointer must
                                           // already be set, as it is dereferenced here.
                                           auto config = std::make_shared<CustomerDataConfig>(*c.customerDataConfig);
                                           npcReadConfig(*config, f);
                                           c.customerDataConfig = std::move(config);
                                       });
    t.add<CustomerSitPos>("CustomerSitPos", [](CustomerSitPos& c, LayoutFields& f) {
        c.door = f.object("door");
        c.chairs = f.weakObjects("chairs");
        c.offSetFoward = f.number("offSetFoward", c.offSetFoward);
        c.offSetUp = f.number("offSetUp", c.offSetUp);
        // Adds one seat for each entry, in the order they are visited. The three objects are
        // matched to EatPos by position, so this order must follow the order of its members.
        f.each("eatPos", [&](LayoutFields& seat) {
            c.eatPos.push_back(EatPos{seat.object("sitPos"), seat.object("foodPos"), seat.object("servePos")});
        });
    });
    // Registered by name alone: the types without a function take nothing from the layout.
    t.add<CustomerFindSeatBehaviour>("CustomerFindSeatBehaviour");
    t.add<CustomerSitWaitBehaviour>("CustomerSitWaitBehaviour");
    t.add<CustomerEatingBehaviour>("CustomerEatingBehaviour");
    t.add<CustomerLeaveFromSeatBehaviour>("CustomerLeaveFromSeatBehaviour");
    t.add<CustomerLeaveWhileStandingBehaviour>("CustomerLeaveWhileStandingBehaviour");
    t.add<CustomerTakenFoodBehaviour>("CustomerTakenFoodBehaviour");
    t.add<CustomerBackToEatBehaviour>("CustomerBackToEatBehaviour");
    t.add<CustomerIdleBehaviour>("CustomerIdleBehaviour");
    t.add<CustomerAngryBehaviour>("CustomerAngryBehaviour");
    t.add<CustomerAlertBehaviour>("CustomerAlertBehaviour");
    t.add<CustomerChaseBehaviour>("CustomerChaseBehaviour");
    // Unlike the behaviours around it, this one has a field, the name of its sound.
    t.add<PlaySFXOnEnter>("PlaySFXOnEnter",
                          [](PlaySFXOnEnter& c, LayoutFields& f) { c.sfxName = f.text("sfxName", c.sfxName); });
    t.add<CustomerChaosBehaviour>("CustomerChaosBehaviour");
    t.add<CustomerStopChaseBehaviour>("CustomerStopChaseBehaviour");
    t.add<CustomerGetHitByOtherCustomerBehaviour>("CustomerGetHitByOtherCustomerBehaviour");
    t.add<CustomerGetHitBehaviour>("CustomerGetHitBehaviour");
    t.add<CustomerSpecialReactionBehaviour>("CustomerSpecialReactionBehaviour");
}

// The same pattern as for customers: the controller reads its fields, and the behaviours are
// registered by name alone.
void addDogTypes(WorldComponentTypes& t) {
    t.add<DogBehaviourController>("DogBehaviourController", [](DogBehaviourController& c, LayoutFields& f) {
        npcReadSwitcher(c, f);
        c.dogHouseTransform = f.object("dogHouseTransform");
        // This label is optional, so its presence is checked before the lookup; without the field
        // the pointer is null.
        c.behaviourTextTrenDau =
            f.has("behaviourTextTrenDau") ? f.component<engine::Text>("behaviourTextTrenDau") : nullptr;
        // The dog's config is part of the controller itself, so it is filled in place, with no
        // copy as for the customer.
        npcReadConfig(c.dogDataConfig, f);
    });
    t.add<DogMoveAroundBehaviour>("DogMoveAroundBehaviour");
    t.add<DogSitBehaviour>("DogSitBehaviour");
    t.add<DogSleepBehaviour>("DogSleepBehaviour");
    t.add<DogPatrolBehaviour>("DogPatrolBehaviour");
    t.add<DogAlertBehaviour>("DogAlertBehaviour");
    t.add<DogChaseBehaviour>("DogChaseBehaviour");
    t.add<DogTiredBehaviour>("DogTiredBehaviour");
    t.add<DogGoBackBehaviour>("DogGoBackBehaviour");
    t.add<DogDistractedBehaviour>("DogDistractedBehaviour");
}

void addRestaurantTypes(WorldComponentTypes& t) {
    t.add<RestaurantManager>("RestaurantManager", [](RestaurantManager& c, LayoutFields& f) {
        // Looks up the component and not just its object, so the field must lead to an object with
        // a CustomerSitPos.
        c.cusPos = f.component<CustomerSitPos>("cusPos");
        c.maxCustomer = f.integer("maxCustomer", c.maxCustomer);
        const std::vector<ChiefBehaviourController*> kitchen = f.components<ChiefBehaviourController>("chefs");
        // The lookup returns plain pointers, and assign converts each to the element type of
        // chefs, replacing what the list held.
        c.chefs.assign(kitchen.begin(), kitchen.end());
        // Read without a fallback, unlike the single key below it: the result replaces the whole
        // list.
        c.customerAddressableKey = f.texts("customerAddressableKey");
        c.seggyCustomerKey = f.text("seggyCustomerKey", c.seggyCustomerKey);
        c.ChiefSpawnPos = f.object("ChiefSpawnPos");
    });
    t.add<Teleport>("Teleport", [](Teleport& c, LayoutFields& f) {
        c.TeleportPoint = f.object("TeleportPoint");
        c.TeleportName = f.text("TeleportName", c.TeleportName);
        // The field begins with a capital letter, unlike the member, and must be spelled this way
        // in the layout.
        c.cullingPosition = f.enumeration("CullingPosition", c.cullingPosition);
    });
    // Takes only object references, so it has no fallback values.
    t.add<NavigationControl>("NavigationControl", [](NavigationControl& c, LayoutFields& f) {
        c.navigationSystem = f.object("navigationSystem");
        c.navigationCanvas = f.object("navigationCanvas");
        c.playerCamera = f.object("playerCamera");
        c.player = f.object("player");
    });
}

} // namespace

// The only function here that other files can call; a new group of types has to be added to this
// list to be registered.
void addRestaurantNpcTypes(WorldComponentTypes& types) {
    addCustomerTypes(types);
    addDogTypes(types);
    addRestaurantTypes(types);
}

} // namespace game
