/*
 * Follows customers of the loaded world through their visits: coming in, finding a seat, eating,
 * being robbed or hit, chasing and leaving. Tests trigger events through the customer's methods
 * and flags or by firing signals on the bus, step the engine, and then read the current behaviour,
 * the free seats and the signals heard. Seats are the shared account: a seat taken leaves the free
 * list and must come back when its customer goes. Many checks sit just before and just after a
 * timed switch, so the frames run earlier in a test count towards the time.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "game/npc/bot_listener_action.h"
#include "game/world/npc_world.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/world/world_signals.h"

#include <glm/geometric.hpp>
#include <set>

namespace game {
namespace {

using testing::Heard;
using testing::NpcWorld;

// A missing object counts as very far away, so a nearness check fails cleanly instead of reading
// through null.
float restaurantDistance(const engine::GameObject& a, const engine::GameObject* b) {
    return b ? glm::length(a.transform().position() - b->transform().position()) : 1e9f;
}

class Restaurant : public NpcWorld {
protected:
    // The first regular customer, seated and waiting for its dish.
    CustomerBehaviourController& seatedCustomer() {
        // The timeout is only an EXPECT because a fatal assertion can't be used in a function that
        // returns a value; on failure the test goes on with a customer that isn't seated.
        CustomerBehaviourController& c = *regulars().front();
        EXPECT_TRUE(waitFor(60.0, [&] { return in<CustomerSitWaitBehaviour>(c); })) << "never sat down";
        engine.runSeconds(0.3); // its entry, a frame after the switch
        return c;
    }
};

TEST_F(Restaurant, StartsWithTwoRegularCustomersAndASpecialOneOnSeatsOfTheirOwn) {
    ASSERT_EQ(regulars().size(), 2u);
    CustomerBehaviourController* special = restaurant().seggyCustomer.get();
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->isSpecial);
    // A set keeps a shared seat once, so any two customers on the same one bring the size below 3.
    std::set<engine::GameObject*> taken;
    for (CustomerBehaviourController* c : {regulars()[0], regulars()[1], special}) {
        EXPECT_TRUE(c->hasSeat);
        taken.insert(c->currentEatPos.sitPos.get());
    }
    EXPECT_EQ(taken.size(), 3u) << "two customers share a seat";
    EXPECT_EQ(seats().eatPos.size(), 5u) << "eight seats, three taken";
}

TEST_F(Restaurant, AVisitRunsFromTheDoorToTheSeatToTheMealAndOutAndTheNextCustomerComesIn) {
    // Listening starts before the visit, so the count of 1 at the end covers all of it.
    Heard<RemoveCustomerSignal> left(bus);
    CustomerBehaviourController& c = seatedCustomer();
    engine::GameObject* sit = c.currentEatPos.sitPos.get();
    EXPECT_LT(restaurantDistance(c.gameObject(), sit), 0.01f) << "sits on its seat";
    EXPECT_FALSE(c.gameObject().getComponent<engine::NavMeshAgent>()->enabled());

    c.ServeFood();
    engine.runFrames(2);
    EXPECT_TRUE(in<CustomerEatingBehaviour>(c));
    // The dish is kept in its own pointer so that it can still be checked after the meal, whatever
    // the customer then holds.
    FeeddableItem* dish = c.currentFood.get();
    ASSERT_NE(dish, nullptr);
    EXPECT_TRUE(dish->gotServed);
    EXPECT_LT(restaurantDistance(dish->gameObject(), c.currentEatPos.foodPos.get()), 0.01f);

    // Brackets the end of the meal: a second before the eating time is up it still eats, and the
    // next 1.5 s carry it about half a second past.
    wait(c.customerDataConfig->EatTime - 1.0);
    EXPECT_TRUE(in<CustomerEatingBehaviour>(c)) << "eats for its whole eating time";
    wait(1.5);
    EXPECT_TRUE(c.doneEating);
    EXPECT_FALSE(dish->gameObject().activeSelf()) << "the finished dish goes away";
    ASSERT_EQ(left.count(), 1u);
    EXPECT_EQ(left.seen[0].customer.get(), &c);
    EXPECT_EQ(seats().eatPos.size(), 5u) << "its seat is free again and the next customer took one";
    const auto present = regulars();
    EXPECT_EQ(present.size(), 2u);
    // The count of two alone could hide a customer that never left the list, so its absence is
    // checked as well.
    EXPECT_EQ(std::count(present.begin(), present.end(), &c), 0);

    // Off the list, the customer still walks. It is switched off at the door and not destroyed,
    // which keeps `c` valid to the end.
    EXPECT_TRUE(waitFor(60.0, [&] { return !c.gameObject().activeSelf(); })) << "walks out through the door";
    EXPECT_LT(restaurantDistance(c.gameObject(), seats().door.get()), 1.0f);
    EXPECT_EQ(left.count(), 1u) << "the leaving signal comes once per visit";
}

TEST_F(Restaurant, ACustomerServedOnItsWayEatsWhenItSitsAndLeavesAngryWhenTheDishIsStolen) {
    Heard<RemoveCustomerSignal> left(bus);
    CustomerBehaviourController& c = *regulars().back();
    // The case depends on the customer still walking; were it already seated, this would only
    // repeat the ordinary serving.
    ASSERT_TRUE(in<CustomerFindSeatBehaviour>(c));
    c.ServeFood();
    ASSERT_TRUE(waitFor(60.0, [&] { return in<CustomerEatingBehaviour>(c); })) << "waits for ever before its dish";
    engine.runSeconds(0.3);
    // The meal's time has to start on sitting down. Counted from the serving, it could be over by
    // now.
    EXPECT_FALSE(c.doneEating) << "a meal begun on sitting down lasts its time";

    // The customer watches this flag on its dish, so setting it is enough for a theft and no rat
    // has to come near. The reaction comes on a following frame.
    c.currentFood->gotGrabbed = true; // the rat takes it
    engine.runFrames(3);
    EXPECT_TRUE(c.foodGotTaken);
    EXPECT_FALSE(c.doneEating);
    EXPECT_TRUE(in<CustomerLeaveWhileStandingBehaviour>(c));
    EXPECT_EQ(c.currentFood.get(), nullptr);
    EXPECT_EQ(left.count(), 1u);
    EXPECT_FALSE(c.hasSeat);
}

TEST_F(Restaurant, ACustomerWithNoFreeSeatStandsIdleInsteadOfFailing) {
    CustomerBehaviourController& c = *regulars().front();
    // Removal gives up the customer's seat before the list is copied, so the copy put back at the
    // end includes it. ResetCustomer then starts a visit while there is nothing to take.
    c.RemoveCustomerImmediately();
    const std::vector<EatPos> kept = seats().eatPos;
    seats().eatPos.clear();
    c.ResetCustomer();
    engine.runFrames(3);
    EXPECT_FALSE(c.hasSeat);
    EXPECT_TRUE(in<CustomerIdleBehaviour>(c));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No free seat for the customer"));
    seats().eatPos = kept;
}

TEST_F(Restaurant, ARecycledCustomerStartsItsNextVisitWithAFullMealAndNoLeftoverBlock) {
    CustomerBehaviourController& c = seatedCustomer();
    c.ServeFood();
    wait(5.0);
    auto* eating = c.GetBehaviour<CustomerEatingBehaviour>();
    // The time left counts down from the configured one, so being below it proves the meal was
    // interrupted partway. A new visit must not resume from this rest.
    ASSERT_LT(eating->eatTime, c.customerDataConfig->EatTime);
    const int visit = c.visit;
    // If this flag survived the reset, the customer could not switch behaviour; below it must
    // reach the search for a seat within two frames.
    c.blockSwitchBehaviour = true; // as a reaction left it
    c.RemoveCustomerImmediately();
    c.ResetCustomer();
    EXPECT_EQ(c.visit, visit + 1);
    EXPECT_FALSE(c.gotServeFood || c.doneEating || c.foodGotTaken || c.blockSwitchBehaviour);
    EXPECT_TRUE(c.hasSeat);
    engine.runFrames(2);
    EXPECT_TRUE(in<CustomerFindSeatBehaviour>(c));
    c.ServeFood();
    ASSERT_TRUE(waitFor(60.0, [&] { return in<CustomerEatingBehaviour>(c); }));
    engine.runSeconds(0.3);
    // About 0.3 s of the new meal has gone, well within the 1 s allowed. The rest of the first
    // meal, some 5 s short, would fail here.
    EXPECT_GT(eating->eatTime, c.customerDataConfig->EatTime - 1.0f) << "eats its whole time again";
}

TEST_F(Restaurant, EachMiniGameEmptiesTheRestaurantAndItsEndRefillsIt) {
    // Repeated because a loss may show only after a while: a seat not given back in one round
    // leaves 7 free instead of 8 in a later one.
    for (int round = 0; round < 3; ++round) {
        // Collected before the signal, since the restaurant forgets these customers while handling
        // it and their objects still have to be checked.
        std::vector<CustomerBehaviourController*> before = regulars();
        before.push_back(restaurant().seggyCustomer.get());
        bus->Fire(StartTransitionMiniGame{MiniGameType::CheeseHunt, {}});
        // No frame runs between the signal and these checks, so the emptying has to happen while
        // the signal is being fired. Refilling may take a few frames, because spawning completes
        // later.
        EXPECT_TRUE(regulars().empty());
        EXPECT_EQ(restaurant().seggyCustomer.get(), nullptr);
        EXPECT_EQ(seats().eatPos.size(), 8u) << "round " << round;
        for (CustomerBehaviourController* c : before) {
            EXPECT_FALSE(c->gameObject().activeSelf());
        }
        bus->Fire(EnableNpc{});
        engine.runFrames(5);
        EXPECT_EQ(regulars().size(), 2u) << "round " << round;
        ASSERT_NE(restaurant().seggyCustomer.get(), nullptr);
        EXPECT_EQ(seats().eatPos.size(), 5u) << "round " << round;
    }
}

TEST_F(Restaurant, ASpawnStillLoadingWhenAMiniGameStartsNeverLandsInIt) {
    // The task is let go unfinished, so the mini-game begins with a spawn under way. All 8 seats
    // free afterwards shows that the late customer holds none either.
    restaurant().SpawnCustomer().forget(); // completes on a later frame
    bus->Fire(StartTransitionMiniGame{MiniGameType::CheeseHunt, {}});
    engine.runFrames(5);
    EXPECT_TRUE(regulars().empty());
    EXPECT_EQ(seats().eatPos.size(), 8u);
}

TEST_F(Restaurant, TheSpecialCustomerLeavingIsReplacedWithoutTouchingTheRegulars) {
    CustomerBehaviourController* special = restaurant().seggyCustomer.get();
    ASSERT_NE(special, nullptr);
    const auto before = regulars();
    special->LeaveRestaurant();
    engine.runFrames(5);
    ASSERT_NE(restaurant().seggyCustomer.get(), nullptr);
    EXPECT_NE(restaurant().seggyCustomer.get(), special);
    // Compares pointers in order, so a regular swapped for another or moved to a different place
    // fails even if the count is right.
    EXPECT_EQ(regulars(), before);
}

// ---- reactions

TEST_F(Restaurant, ADishGrabbedDuringTheAlertTurnsAnyCustomerIntoAChaseASecondAndAHalfLater) {
    CustomerBehaviourController& c = seatedCustomer();
    // This customer isn't a `redNeck`, so the chase has to come from the theft and not from that
    // trait.
    ASSERT_FALSE(c.redNeck);
    c.ServeFood();
    engine.runFrames(3);
    c.SetTarget(world.rat);
    engine.runFrames(2);
    ASSERT_TRUE(in<CustomerAlertBehaviour>(c));
    c.currentFood->gotGrabbed = true;
    engine.runFrames(2);
    EXPECT_TRUE(c.foodGotTaken);
    // With the two frames above, about 1.33 s have passed since the grab, short of the 1.5 s;
    // another 0.4 s brings it to about 1.73 s, past the switch.
    engine.runSeconds(1.3);
    EXPECT_TRUE(in<CustomerAlertBehaviour>(c));
    engine.runSeconds(0.4);
    EXPECT_TRUE(in<CustomerChaseBehaviour>(c));
}

TEST_F(Restaurant, AHitCustomerPanicsAndASpecialHitMeanwhileIsNotCutShortByTheHitsWait) {
    CustomerBehaviourController& c = seatedCustomer();
    ASSERT_FALSE(c.redNeck);
    auto& listener = *c.gameObject().getComponent<BotListenerAction>();
    listener.GetHit(world.rat, nullptr, nullptr);
    engine.runFrames(2);
    ASSERT_TRUE(in<CustomerGetHitBehaviour>(c));
    EXPECT_TRUE(c.blockSwitchBehaviour);
    c.SetTarget(world.rat);
    engine.runFrames(2);
    EXPECT_TRUE(in<CustomerGetHitBehaviour>(c)) << "sight does not interrupt a hit";
    engine.runSeconds(1.6);
    EXPECT_TRUE(in<CustomerChaosBehaviour>(c));
    EXPECT_TRUE(c.inChaos);

    // The second hit starts a wait that the special one overtakes after 0.5 s. Some 2 s after the
    // hit that wait has surely run out, as the first hit's was over within about 1.7 s, and its
    // end must not move the customer or lift the block of the newer reaction.
    listener.GetHit(world.rat, nullptr, nullptr);
    engine.runSeconds(0.5);
    listener.GetHitBySpecial(world.rat, false, SpecialReaction::Dance, nullptr);
    engine.runFrames(2);
    ASSERT_TRUE(in<CustomerSpecialReactionBehaviour>(c));
    engine.runSeconds(1.5);
    EXPECT_TRUE(in<CustomerSpecialReactionBehaviour>(c)) << "the hit's old wait switched the customer away";
    EXPECT_TRUE(c.blockSwitchBehaviour);
}

TEST_F(Restaurant, AChaserThatLosesTheRatStopsAfterItsAlertTimeLowersTheWarningAndLeaves) {
    CustomerBehaviourController& c = seatedCustomer();
    c.ServeFood();
    engine.runFrames(3);
    Heard<PlayerBeingChasedSignal> chased(bus);
    c.SetTarget(world.rat);
    engine.runFrames(2);
    c.currentFood->gotGrabbed = true;
    // Covers the 1.5 s alert with a little to spare, so the chase has only just begun when its
    // signal is counted.
    engine.runSeconds(1.7);
    ASSERT_TRUE(in<CustomerChaseBehaviour>(c));
    ASSERT_EQ(chased.count(), 1u);
    EXPECT_TRUE(chased.seen[0].IsChase);
    EXPECT_EQ(chased.seen[0].Bot.get(), &c);

    // Both steps are needed: with the rat still in view the customer could pick it up again, and
    // the signal is what clears the target it already has.
    moveRat({-14.0f, 0.1f, 16.0f}); // the rat teleported away, to the far end of the storage room
    bus->Fire(RemoveNpcTarget{});
    EXPECT_EQ(c.target(), nullptr);
    // 4.8 s stays under the 5 s search and the next 0.4 s goes over it. The second signal, with
    // IsChase false, must come with the switch, or the warning would stay up.
    engine.runSeconds(4.8);
    EXPECT_TRUE(in<CustomerChaseBehaviour>(c)) << "looks for the rat for 5 s";
    engine.runSeconds(0.4);
    ASSERT_TRUE(in<CustomerStopChaseBehaviour>(c));
    EXPECT_FALSE(c.GetBehaviour<CustomerStopChaseBehaviour>()->afterChase);
    ASSERT_EQ(chased.count(), 2u);
    EXPECT_FALSE(chased.seen[1].IsChase);
    engine.runSeconds(5.2);
    EXPECT_TRUE(in<CustomerLeaveWhileStandingBehaviour>(c)) << "its dish is gone: it leaves";
}

TEST_F(Restaurant, APanickingCustomerKnocksDownThoseItBumpsIntoAndTheyResumeTheirVisit) {
    CustomerBehaviourController& panicking = *regulars().front();
    CustomerBehaviourController& other = *regulars().back();
    // The contact is made by hand and passed straight to the handler, so the two customers needn't
    // meet and only the handler's own decision is tested. The same contact serves both halves.
    const engine::Collision touch{other.gameObject().getComponent<engine::Collider>(), nullptr, engine::Vector3{0.0f}};
    panicking.onCollisionEnter(touch);
    engine.runFrames(2);
    EXPECT_FALSE(in<CustomerGetHitByOtherCustomerBehaviour>(other)) << "only a panicking customer knocks others down";

    // Only this flag changes between the two calls, so it alone accounts for the different
    // outcome.
    panicking.inChaos = true;
    panicking.onCollisionEnter(touch);
    engine.runFrames(2);
    ASSERT_TRUE(in<CustomerGetHitByOtherCustomerBehaviour>(other));
    EXPECT_EQ(other.GetBehaviour<CustomerGetHitByOtherCustomerBehaviour>()->DamageDealer.get(), &panicking.gameObject());
    EXPECT_TRUE(other.blockSwitchBehaviour);
    // The knock lasts less than this. Afterwards the block must be lifted before the customer can
    // return to what it was doing, here walking to its seat.
    engine.runSeconds(1.6);
    EXPECT_FALSE(other.blockSwitchBehaviour);
    EXPECT_TRUE(in<CustomerFindSeatBehaviour>(other)) << "back on its way to its seat";
}

} // namespace
} // namespace game
