/*
 * Plays out the chef's day in its loaded world and reads its state from the name of the current
 * behaviour object. The tutorial flags, set before the world loads, decide whether it goes on
 * patrol or stays in its wait; customers, sight, hits and thrown items then move it on. Long
 * routines run in coarse 0.1 s frames, close timing in frames of 1/60 s. Several tests also follow
 * what a chase or a reaction must undo when it ends: the chase warning, the switching block, the
 * fire, the plate and the stopping distance.
 */
#include "../world/env_fixture.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/scene/transform.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/npc/chef/chief_chase_behaviours.h"
#include "game/npc/chef/chief_hit_behaviours.h"
#include "game/npc/chef/chief_routine_behaviours.h"
#include "game/npc/hit_direction.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// A customer as the chef sees it: a seat's serve point, and whether its food came.
class ChefTestCustomer : public BotBehaviourController, public IChefCustomer {
public:
    bool GotServeFood() const override { return served > 0; }
    engine::GameObject* ServePos() const override { return servePos.get(); }
    // Counts instead of setting a flag, so a test can demand exactly one serving.
    void ServeFood() override { ++served; }
    engine::Weak<engine::GameObject> servePos;
    int served = 0;
};

// Every chase warning fired while it lives.
class ChefTestWarnings {
public:
    explicit ChefTestWarnings(framework::SignalBus& bus) : bus_(&bus) {
        bus_->Subscribe<PlayerBeingChasedSignal, &ChefTestWarnings::On>(this);
    }
    // The bus holds this object's address, so the subscription must not outlive it.
    ~ChefTestWarnings() { bus_->TryUnsubscribe<PlayerBeingChasedSignal, &ChefTestWarnings::On>(this); }
    ChefTestWarnings(const ChefTestWarnings&) = delete;
    ChefTestWarnings& operator=(const ChefTestWarnings&) = delete;
    void On(const PlayerBeingChasedSignal& signal) { seen.push_back(signal.IsChase); }
    // In order of arrival: true for a raised warning, false for a lowered one.
    std::vector<bool> seen;

private:
    framework::SignalBus* bus_;
};

// The shipped world with its chef, and a returning player's tutorial unless a test says otherwise.
class ChefWorld : public testing::EnvWorld {
protected:
    // Copies the flags into the tutorial before the world loads. A derived fixture must therefore
    // set them in its constructor; in a test body it would be too late.
    void BeforeLoad() override {
        tutorial->TutorialThrowAtChef = throwAtChefDone;
        tutorial->TutorialCompleted = tutorialCompleted;
        tutorial->ChefLongPatrol = longPatrolDone;
    }

    ChiefBehaviourController& chef() { return component<ChiefBehaviourController>("Kitchen/Chef"); }
    // Gives an empty string when there is no current behaviour, so the result can be compared
    // without a null check.
    std::string current() {
        engine::GameObject* behaviour = chef().CurrentBehaviour();
        return behaviour ? behaviour->name() : "";
    }
    engine::Vector3 chefAt() { return chef().transform().position(); }
    engine::Vector3 spot(const std::string& name) {
        return object("Kitchen/ChefWorkPoints/" + name).transform().position();
    }
    // Leaves the height out, so a point above the floor counts as reached when the chef stands
    // below it.
    static float flat(engine::Vector3 a, engine::Vector3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    // Steps in frames of `frame` seconds until the chef's current behaviour is `name` or the time is out.
    bool waitFor(const std::string& name, double seconds, double frame = 0.1) {
        engine.setFrameDelta(frame);
        // The name is checked before each step, so a behaviour that is already current costs no
        // frame. Since t adds up rounded values, 1.0 s in frames of 0.1 s allows 11 steps: the
        // tenth sum still lies just below 1.
        for (double t = 0.0; t < seconds; t += frame) {
            if (current() == name) {
                break;
            }
            engine.step();
        }
        // Goes back to 1/60 s whatever the caller had set, so a test that wants coarse frames must
        // set them again after waiting.
        engine.setFrameDelta(1.0 / 60.0);
        return current() == name;
    }

    // Something on the rat's layer the sight can find, standing on the floor.
    engine::GameObject& ratAt(engine::Vector3 at) {
        engine::GameObject& rat = env->createObject("Rat");
        // The sight looks for targets by layer, so without this the object would go unnoticed.
        rat.setLayer(engine::requireLayer("Player"));
        rat.transform().setPosition(at);
        auto& body = rat.addComponent<engine::SphereCollider>();
        // With its centre raised by the same 0.15 m, the sphere touches the floor at the object's
        // own position.
        body.setRadius(0.15f);
        body.setCenter({0.0f, 0.15f, 0.0f});
        return rat;
    }

    // The chef turned to face a point, standing where it is.
    void face(engine::Vector3 point) {
        const engine::Vector3 d = point - chefAt();
        // The arguments are x before z because a rotation of zero looks along +z: an offset of (0,
        // 0, 1) gives 0 and (0, 0, -1) gives half a turn. Height plays no part, so the chef stays
        // upright.
        chef().transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), engine::kUp));
    }

    // The defaults describe a returning player; the fixtures below turn single flags off.
    bool throwAtChefDone = true;
    bool tutorialCompleted = true;
    bool longPatrolDone = true;
};

TEST_F(ChefWorld, ADayInTheKitchenPatrolsCooksAndServesAndNeverRepeatsAPieceOfWork) {
    engine::GameObject& seat = env->createObject("ServePoint");
    seat.transform().setPosition({3.0f, 0.0f, 9.2f});
    engine::GameObject& guest = env->createObject("Guest");
    auto& customer = guest.addComponent<ChefTestCustomer>();
    customer.servePos = &seat;
    // The list holds plain pointers, so the customer has to outlive its place in it.
    chef().customers = {&customer};

    ASSERT_TRUE(waitFor("Patrol", 1.0)) << "a returning player's chef leaves its wait at once";
    EXPECT_EQ(chef().patrolCappingTime, 0.0f);

    std::vector<std::string> works;
    bool sawStove = false;
    bool sawServePoint = false;
    engine.setFrameDelta(0.1);
    // At most 300 simulated seconds; the loop ends as soon as the food is served.
    for (int frame = 0; frame < 3000 && customer.served == 0; ++frame) {
        engine.step();
        const std::string now = current();
        // Patrol is left out, so the list holds just the pieces of work, and a work that lasts
        // many frames is entered once.
        if (now != "Patrol" && (works.empty() || works.back() != now)) {
            works.push_back(now);
        }
        if (now == "Cook" && flat(chefAt(), spot("Stove")) < 0.6f) {
            sawStove = true;
        }
        if (now == "Bring" && flat(chefAt(), seat.transform().position()) < 0.6f) {
            sawServePoint = true;
        }
    }
    engine.setFrameDelta(1.0 / 60.0);
    ASSERT_EQ(customer.served, 1) << "works: " << ::testing::PrintToString(works);
    EXPECT_TRUE(sawStove);
    EXPECT_TRUE(sawServePoint);
    for (std::size_t i = 1; i < works.size(); ++i) {
        // Bring is no free choice but the second half of cooking, so the check for repeats does
        // not apply to it.
        if (works[i] == "Bring") {
            EXPECT_EQ(works[i - 1], "Cook");
            continue;
        }
        // After a Bring the comparison skips back over it: in Clean, Cook, Bring, Cook the last
        // entry is held against the Cook at index 1 and would fail.
        EXPECT_NE(works[i], works[i - 1 - (works[i - 1] == "Bring" ? 1 : 0)]) << "the same work twice in a row";
    }
    EXPECT_TRUE(waitFor("Patrol", 3.0)) << "back to patrol after serving";
    // The plate is shown while a dish is carried and must be hidden again once it is delivered.
    EXPECT_FALSE(object("Kitchen/Chef/Model/Plate").activeSelf());
}

class ChefFirstPlay : public ChefWorld {
protected:
    // Has to happen in the constructor, since the flags are read before the world loads.
    ChefFirstPlay() {
        tutorialCompleted = false;
        longPatrolDone = false;
    }
};

TEST_F(ChefFirstPlay, BeforeTheTutorialEndsTheChefOnlyWandersTheKitchen) {
    ASSERT_TRUE(waitFor("Patrol", 1.0));
    EXPECT_TRUE(tutorial->ChefLongPatrol) << "the long first patrol is taken";
    engine.setFrameDelta(0.1);
    // 1200 frames of 0.1 s make 120 s, so the walk goes on well past the 90 s count.
    for (int frame = 0; frame < 1200; ++frame) {
        engine.step();
        ASSERT_EQ(current(), "Patrol");
        const engine::Vector3 at = chefAt();
        // The box the chef must stay in: 12 m wide in x and 10 m deep in z.
        ASSERT_TRUE(at.x > -6.0f && at.x < 6.0f && at.z > 8.0f && at.z < 18.0f) << at.x << ", " << at.z;
    }
    engine.setFrameDelta(1.0 / 60.0);
    // A count that has run out ends below zero, while the chef of a returning player has exactly 0
    // when its patrol begins.
    EXPECT_LT(chef().patrolCappingTime, 0.0f) << "the 90 s count ran out";
}

class ChefWaiting : public ChefWorld {
protected:
    // This one flag keeps the chef in WaitTutorial, even though the other two still say that the
    // tutorial is done.
    ChefWaiting() { throwAtChefDone = false; }
};

TEST_F(ChefWaiting, SeesTheRatInsideItsConeOnlyAndNotThroughAWall) {
    ASSERT_TRUE(waitFor("WaitTutorial", 0.5));
    engine.runSeconds(2.5); // the short first sight is over
    const engine::Vector3 eyes = object("Kitchen/Chef/Eyes").transform().position();
    // A point one metre away along -z from the eyes, so the chef looks straight along -z.
    face({eyes.x, 0.0f, eyes.z - 1.0f});
    struct Case {
        const char* where;
        engine::Vector3 at;
        bool seen;
    };
    // The visible case must stay last: it moves the chef on to SpottedRat, while the other two
    // expect that this has not happened.
    const std::vector<Case> cases{
        {"behind the chef", {1.0f, 0.0f, 17.0f}, false},
        {"behind the dining-room wall", {1.0f, 0.0f, 7.0f}, false},
        {"in front, in the kitchen", {2.5f, 0.0f, 10.5f}, true},
    };
    for (const Case& c : cases) {
        engine::GameObject& rat = ratAt(c.at);
        engine.runSeconds(0.25);
        FieldOfView& sight = component<FieldOfView>("Kitchen/Chef");
        EXPECT_EQ(sight.nearestTarget.get() == &rat, c.seen) << c.where;
        // The list of targets within the radius is filled regardless of cone and walls;
        // nearestTarget is what remains after those tests.
        EXPECT_EQ(sight.targetsInViewRadius.size(), 1u) << c.where << ": within the radius, seen or not";
        EXPECT_EQ(current() == "SpottedRat", c.seen) << c.where;
        EXPECT_EQ(chef().target() == &rat, c.seen) << c.where;
        // Moved far away and given 0.2 s, so the sight can let go of the rat before the object is
        // destroyed and the next case starts.
        rat.transform().setPosition({-12.0f, 0.0f, 2.0f});
        engine.runSeconds(0.2);
        engine.destroy(rat);
    }
}

TEST_F(ChefWaiting, AChaseThatReachesTheRatStrikesThenPatrolsAndLowersTheWarningOnce) {
    ChefTestWarnings warnings(*bus);
    struct Hits {
        void On(const HitPlayer& hit) { seen.push_back(hit); }
        std::vector<HitPlayer> seen;
    } hits;
    bus->Subscribe<&Hits::On>(&hits);
    // Waits until the short first sight is over, so that the rat is spotted in the ordinary way.
    engine.runSeconds(2.5);
    face({1.0f, 0.0f, 10.0f});
    engine::GameObject& rat = ratAt({2.0f, 0.0f, 11.0f});
    ASSERT_TRUE(waitFor("SpottedRat", 0.5, 1.0 / 60.0));
    engine.runFrames(2); // entered
    // The warning is raised on spotting the rat, before the chase itself begins.
    EXPECT_EQ(warnings.seen, (std::vector<bool>{true}));
    ASSERT_TRUE(waitFor("Chasing", 3.5, 1.0 / 60.0));
    engine.setFrameDelta(1.0 / 60.0);
    // Up to 600 frames, or 10 s, for the chase; the loop stops at the strike, so the checks below
    // see the chef in mid-attack.
    for (int frame = 0; frame < 600 && hits.seen.empty(); ++frame) {
        engine.step();
    }
    ASSERT_EQ(hits.seen.size(), 1u) << "the chef reaches the rat and strikes";
    EXPECT_EQ(hits.seen[0].hitter.get(), &chef().transform());
    EXPECT_FLOAT_EQ(hits.seen[0].force, 5000.0f);
    EXPECT_TRUE(chef().blockSwitchBehaviour) << "nothing but a special hit switches the chef mid-attack";
    // Out of the way, so that the end of the attack leads to patrol and not to another chase.
    rat.transform().setPosition({-12.0f, 0.0f, 2.0f});
    ASSERT_TRUE(waitFor("Patrol", 6.0, 1.0 / 60.0));
    EXPECT_EQ(hits.seen.size(), 1u);
    // One raise and one lowering: spotting, chasing and striking share a single warning.
    EXPECT_EQ(warnings.seen, (std::vector<bool>{true, false})) << "the chase that ended in patrol lowered it";
    bus->Unsubscribe<&Hits::On>(&hits);
}

TEST_F(ChefWaiting, AChaseThatLosesTheRatGivesUpAndLowersTheWarning) {
    ChefTestWarnings warnings(*bus);
    engine.runSeconds(2.5);
    face({1.0f, 0.0f, 10.0f});
    engine::GameObject& rat = ratAt({2.0f, 0.0f, 10.0f});
    ASSERT_TRUE(waitFor("Chasing", 4.0, 1.0 / 60.0));
    // The rat teleports away: every character forgets it.
    rat.transform().setPosition({-12.0f, 0.0f, 2.0f});
    bus->Fire(RemoveNpcTarget{});
    // The signal is handled inside Fire, so the target is gone before a frame has run.
    EXPECT_EQ(chef().target(), nullptr);
    // Stops half a second short of the 5 s limit; the wait below then has 1 s to catch the change.
    engine.runSeconds(4.5);
    EXPECT_EQ(current(), "Chasing") << "5 s of lost rat before giving up";
    ASSERT_TRUE(waitFor("StopChasing", 1.0, 1.0 / 60.0));
    // Becoming current and being entered are separate steps, and the warning is checked after the
    // entry.
    engine.runFrames(2);
    EXPECT_EQ(warnings.seen, (std::vector<bool>{true, false}));
    ASSERT_TRUE(waitFor("Patrol", 4.0));
    EXPECT_EQ(warnings.seen, (std::vector<bool>{true, false})) << "lowered once";
    const auto* agent = chef().gameObject().getComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->stoppingDistance(), 0.0f) << "the chase leaves no stopping distance behind";
}

TEST(ChefHitDirection, PicksTheReactionByTheDealersSide) {
    const engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    struct Case {
        engine::Vector3 toDealer;
        int index;
    };
    // 0 is the front, 1 the back, 2 the +x side and 3 the -x side. Between two sides the larger
    // part wins: (0.7, 0, 0.75) lies about 43 degrees off the front and still counts as front, and
    // (1, 0, -2) counts as back. A dealer on the very same spot has no direction and gets 0.
    for (const Case& c : std::vector<Case>{{{0, 0, 1}, 0},
                                           {{0, 0, -1}, 1},
                                           {{1, 0, 0}, 2},
                                           {{-1, 0, 0}, 3},
                                           {{0.7f, 0, 0.75f}, 0},
                                           {{0, 0, 0}, 0},
                                           {{1, 0, -2}, 1}}) {
        EXPECT_EQ(HitReactionIndex(forward, c.toDealer), c.index)
            << c.toDealer.x << ", " << c.toDealer.y << ", " << c.toDealer.z;
    }
}

TEST_F(ChefWaiting, AHitFromBehindOrTheFrontPicksItsReactionCountsTwiceAndEndsInAChase) {
    auto achievements = scope->Resolve<AchievementHandleService>();
    engine.runSeconds(0.5);
    face({1.0f, 0.0f, 10.0f}); // facing -z
    auto& listener = component<BotListenerAction>("Kitchen/Chef");
    auto& animator = *object("Kitchen/Chef/Model").getComponent<engine::Animator>();
    struct Case {
        const char* from;
        engine::Vector3 at;
        float index;
    };
    // The hits are counted as a difference from this value, so earlier progress does not matter.
    const int before = achievements->GetAchievementProgressValueById(11);
    const std::vector<Case> cases{{"behind", {1.0f, 0.0f, 17.0f}, 1.0f}, {"the front", {1.0f, 0.0f, 11.0f}, 0.0f}};
    for (const Case& c : cases) {
        engine::GameObject& dealer = env->createObject("Dealer");
        dealer.transform().setPosition(c.at);
        listener.GetHit(&dealer, nullptr, nullptr);
        // Read before a frame has run, so this is the result of the listener's direct call.
        EXPECT_EQ(animator.getFloat("HitReaction"), c.index) << c.from;
        // Three frames, enough for the entry to run the reaction again; it must come to the same
        // index.
        engine.runSeconds(0.05);
        EXPECT_EQ(current(), "GetHit") << c.from;
        EXPECT_EQ(animator.getFloat("HitReaction"), c.index) << c.from << " (the entry's second run)";
        EXPECT_EQ(chef().target(), &dealer);
        engine.runSeconds(1.0);
        EXPECT_EQ(current(), "GetHit") << "switching is blocked for 1.5 s";
        engine.destroy(dealer);
        // The second hit is to strike a chef that is already chasing, so the chase is awaited
        // after the first case only.
        if (&c == &cases.front()) {
            ASSERT_TRUE(waitFor("Chasing", 1.0, 1.0 / 60.0)) << "even while waiting for the tutorial";
            EXPECT_EQ(achievements->GetAchievementProgressValueById(11), before + 2)
                << "the hit entry's reaction and the entry's own";
            // The chase may have turned the chef, and "the front" holds only while it faces -z.
            face({1.0f, 0.0f, 10.0f});
        }
    }
    // Two hits with two runs each: 2 x 2 = 4.
    EXPECT_EQ(achievements->GetAchievementProgressValueById(11), before + 4);
}

TEST_F(ChefWaiting, ABurntReactionSetsTheFireForTheRowsTimeThenPatrols) {
    engine.runSeconds(0.5);
    auto& listener = component<BotListenerAction>("Kitchen/Chef");
    listener.GetHitBySpecial(nullptr, false, SpecialReaction::Burnt, nullptr);
    // The fire and the block are set within the call, before the behaviour is entered.
    EXPECT_TRUE(chef().inFire);
    EXPECT_TRUE(chef().blockSwitchBehaviour);
    engine.runSeconds(2.8);
    EXPECT_EQ(current(), "SpecialReaction");
    EXPECT_TRUE(chef().inFire);
    // 2.8 s have passed, so the change must fall within the next half second.
    ASSERT_TRUE(waitFor("Patrol", 0.5, 1.0 / 60.0)) << "the Burnt row lasts 3 s";
    // The end of the reaction must clear both flags; a block left behind would refuse ordinary
    // switches from then on.
    EXPECT_FALSE(chef().inFire);
    EXPECT_FALSE(chef().blockSwitchBehaviour);
}

TEST_F(ChefWorld, ADishForACustomerWhoLeftIsNotServed) {
    engine::GameObject& seat = env->createObject("ServePoint");
    seat.transform().setPosition({3.0f, 0.0f, 9.2f});
    engine::GameObject& guest = env->createObject("Guest");
    auto& customer = guest.addComponent<ChefTestCustomer>();
    customer.servePos = &seat;
    chef().customers = {&customer};
    ASSERT_TRUE(waitFor("Patrol", 1.0));
    // Set by hand so that the chef can start straight at the delivery, without the cooking that
    // comes first in the full routine.
    chef().currentCustomer = &customer;
    chef().SwitchBehaviour<ChiefWorkBringBehaviour>();
    engine.runSeconds(1.5);
    EXPECT_TRUE(object("Kitchen/Chef/Model/Plate").activeSelf()) << "on its way with the plate";
    // Just the list changes, while currentCustomer was set to an object that still exists. Being
    // in the list is therefore what decides whether the dish is served.
    chef().customers.clear(); // the customer leaves the restaurant
    ASSERT_TRUE(waitFor("Patrol", 12.0));
    EXPECT_EQ(customer.served, 0);
    EXPECT_FALSE(object("Kitchen/Chef/Model/Plate").activeSelf());
}

TEST_F(ChefWorld, AThrownItemSendsThePatrollingChefToLookButNotTheWaitingOne) {
    ASSERT_TRUE(waitFor("Patrol", 1.0));
    engine::GameObject& item = env->createObject("Item");
    item.transform().setPosition({-3.0f, 0.0f, 11.0f});
    chef().Alert(item.transform());
    ASSERT_TRUE(waitFor("Alert", 0.1, 1.0 / 60.0));
    // The behaviour remembers the item's transform, not a copy of its position.
    EXPECT_EQ(component<ChiefAlertBehaviour>("Kitchen/Chef/Behaviours/Alert").alertPos.get(), &item.transform());
    // One second of looking around, the walk over, three seconds there, then back to patrol.
    ASSERT_TRUE(waitFor("Patrol", 15.0));
    EXPECT_LT(flat(chefAt(), item.transform().position()), 1.5f) << "it went over to the item";
    const auto* agent = chef().gameObject().getComponent<engine::NavMeshAgent>();
    // The walk to the item may use a stopping distance of its own, but patrol must get the
    // configured one back.
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), chef().chiefDataConfig->BaseStopDistance);
}

TEST_F(ChefWaiting, AlertsAreIgnoredWhileWaitingForTheTutorial) {
    engine::GameObject& item = env->createObject("Item");
    item.transform().setPosition({-3.0f, 0.0f, 11.0f});
    engine.runSeconds(0.5);
    chef().Alert(item.transform());
    // Time for a wrong switch to show; the half second before the alert lets the chef settle into
    // its wait.
    engine.runSeconds(0.5);
    EXPECT_EQ(current(), "WaitTutorial");
}

TEST_F(ChefWorld, AHeadEffectRecycledWhileStillLoadingIsNeverSpawned) {
    ChiefBehaviourController& c = chef();
    c.InitVFX("VFX_Angry");
    // Comes in the same frame as the request, so the effect has not finished loading. The
    // recycling must cancel the pending spawn, not just remove an effect that is already there.
    c.RecycleVFX();
    // Several frames, so that a load which was not cancelled could finish and be noticed.
    engine.runFrames(5);
    EXPECT_EQ(c.CurrentVFX.get(), nullptr);
    EXPECT_EQ(object("Kitchen/Chef/VFXHeadPos").childCount(), 0u);
    // This world has no scene scope to spawn into: a spawn, had it been tried, would have failed loudly.
    EXPECT_FALSE(log.contains("No scene scope"));
}

TEST_F(ChefWaiting, ASecondHitDuringTheReactionPlaysItOnceMoreAndPutsTheChaseOff) {
    auto achievements = scope->Resolve<AchievementHandleService>();
    const int before = achievements->GetAchievementProgressValueById(11);
    engine.runSeconds(0.5);
    auto& listener = component<BotListenerAction>("Kitchen/Chef");
    listener.GetHit(nullptr, nullptr, nullptr);
    engine.runSeconds(1.0);
    listener.GetHit(nullptr, nullptr, nullptr);
    // The second hit finds GetHit already current, so there is no new entry and just the direct
    // call counts: 2 + 1 = 3.
    EXPECT_EQ(achievements->GetAchievementProgressValueById(11), before + 3) << "twice for the first, once more";
    // 2.3 s after the first hit but 1.3 s after the second, so a timer that had not been restarted
    // would have run out.
    engine.runSeconds(1.3);
    EXPECT_EQ(current(), "GetHit") << "the 1.5 s start over from the second hit";
    EXPECT_TRUE(waitFor("Chasing", 0.4, 1.0 / 60.0));
}

TEST_F(ChefWaiting, ASpecialHitInterruptsTheStrikeAndItsEndInPatrolLowersTheWarning) {
    ChefTestWarnings warnings(*bus);
    struct Hits {
        void On(const HitPlayer&) { ++count; }
        int count = 0;
    } hits;
    bus->Subscribe<&Hits::On>(&hits);
    engine.runSeconds(2.5);
    face({1.0f, 0.0f, 10.0f});
    engine::GameObject& rat = ratAt({2.0f, 0.0f, 11.0f});
    ASSERT_TRUE(waitFor("Chasing", 4.0, 1.0 / 60.0));
    engine.setFrameDelta(1.0 / 60.0);
    for (int frame = 0; frame < 600 && hits.count == 0; ++frame) {
        engine.step();
    }
    // The strike has just happened, so the special hit below meets a chef whose switching is
    // blocked.
    ASSERT_EQ(hits.count, 1);
    // With the rat gone from sight, the dance can end in patrol.
    rat.transform().setPosition({-12.0f, 0.0f, 2.0f});
    component<BotListenerAction>("Kitchen/Chef").GetHitBySpecial(nullptr, false, SpecialReaction::Dance, nullptr);
    // No frame has run since the hit, so the switch took place inside the call.
    EXPECT_EQ(current(), "SpecialReaction") << "a special hit gets through the strike's block";
    // Stops 0.2 s before the dance ends; the wait below covers the end itself.
    engine.runSeconds(4.8);
    EXPECT_EQ(current(), "SpecialReaction") << "the dance holds the chef for its time";
    ASSERT_TRUE(waitFor("Patrol", 0.5, 1.0 / 60.0)) << "the dance lasts 5 s";
    // The strike was cut short, yet the warning raised on spotting the rat is still lowered
    // exactly once.
    EXPECT_EQ(warnings.seen, (std::vector<bool>{true, false}));
    bus->Unsubscribe<&Hits::On>(&hits);
}

} // namespace
} // namespace game
