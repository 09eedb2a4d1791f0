/*
 * These tests check which contact events a world reports, in what order and for which colliders.
 * Stepping the world gathers events, and they are read either through stepFor, which returns those
 * of a whole run, or through takeEvents, which hands over what is waiting. Most scenes use the
 * shared room, with its floor, table, box and trigger volume. A test that wants only later events
 * must first read off the earlier ones.
 */
#include "engine/physics/test_world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::addFloatingBall;
using testing::buildRoom;
using testing::countEvents;
using testing::stepFor;
using Type = ContactEventType;

// The ball's underside is 1 m above the floor, so it lands after about 0.45 s. The five settling
// steps use only 0.1 s of that, and the landing still falls in the recorded run.
TEST(Contacts, ALandingReportsOneCollisionEnterWithTheSpeedBeforeImpact) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    auto ball = testing::addDynamic(world, SphereShape{0.25f}, {0.0f, 1.25f, 0.0f});
    stepFor(world, 5); // the box on the table settles its own contact first
    const auto events = stepFor(world, 100);
    // countEvents accepts the pair in either order: it is given ball then floor here, while the
    // event itself has the floor first. The assert also guarantees that the search below finds
    // something to dereference.
    ASSERT_EQ(countEvents(events, Type::CollisionEnter, ball.collider, room.floor), 1);
    const auto landing = std::find_if(events.begin(), events.end(), [&](const ContactEvent& e) {
        return e.first == room.floor || e.second == room.floor;
    });
    // About sqrt(2 g h) for the 1 m drop; second minus first, floor first (lower id), so the ball's velocity.
    EXPECT_EQ(landing->first, room.floor);
    EXPECT_NEAR(landing->relativeVelocity.y, -4.43f, 0.3f);
    EXPECT_EQ(countEvents(events, Type::CollisionEnter, room.box.collider, room.table), 0) << "already touching";
}

// The ball crosses the volume from x = -3 to 3 in 100 steps at 3 m/s, so both the enter and the
// exit happen inside the loop.
TEST(Contacts, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    auto ball = addFloatingBall(world, {-3.0f, 1.5f, 5.0f});
    world.setVelocity(ball.body, {3.0f, 0.0f, 0.0f});
    std::vector<Type> sequence;
    for (int i = 0; i < 100; ++i) {
        world.step();
        for (const ContactEvent& event : world.takeEvents()) {
            // In a pair with the volume, the volume comes first. The filter also drops the box's
            // contact with the table.
            if (event.first == room.trigger) {
                EXPECT_EQ(event.second, ball.collider);
                sequence.push_back(event.type);
            }
        }
    }
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence.front(), Type::TriggerEnter);
    EXPECT_EQ(sequence.back(), Type::TriggerExit);
    const auto stays = std::count(sequence.begin(), sequence.end(), Type::TriggerStay);
    // With an enter in front and an exit at the back, everything between must be a stay. A
    // repeated enter or an early exit would lower this count.
    EXPECT_EQ(stays, static_cast<long>(sequence.size()) - 2);
    // 2.5 m of overlap (trigger plus ball) at 3 m/s is about 42 steps; contact detection lags a little.
    EXPECT_GE(sequence.size(), 41u);
    EXPECT_LE(sequence.size(), 48u);
}

TEST(Contacts, StaticCollidersNeverCountAsInsideATrigger) {
    PhysicsWorld world;
    buildRoom(world);
    ColliderDesc onFloor;
    onFloor.shape = BoxShape{{1.0f, 1.0f, 1.0f}};
    // The box reaches down to y = -0.1, under the floor's top at 0, so the two really overlap and
    // silence is not due to distance.
    onFloor.pose.position = {0.0f, 0.9f, -5.0f}; // sunk into the floor
    onFloor.isTrigger = true;
    world.createCollider(onFloor);
    for (const ContactEvent& event : stepFor(world, 20)) {
        EXPECT_NE(event.type, Type::TriggerEnter);
    }
}

// One way of ending an overlap. Each function receives both ids, so a single signature serves
// removing the ball and removing the volume.
struct RemovalCase {
    const char* name;
    void (*remove)(PhysicsWorld&, ColliderId ball, ColliderId trigger);
};

class TriggerExitOnRemoval : public ::testing::TestWithParam<RemovalCase> {};

// The exit has to be raised by the removal call itself, since no step runs before it is read.
// Steps afterwards must not report the pair again.
TEST_P(TriggerExitOnRemoval, ExitsAtOnceAndNeverAgain) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    auto ball = addFloatingBall(world, {0.0f, 1.5f, 5.0f});
    auto entered = stepFor(world, 2);
    ASSERT_EQ(countEvents(entered, Type::TriggerEnter, room.trigger, ball.collider), 1);
    GetParam().remove(world, ball.collider, room.trigger);
    const auto atOnce = world.takeEvents();
    // A count of exactly one relies on stepFor having already taken the enter and the box's events
    // out of the queue.
    ASSERT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(atOnce[0].type, Type::TriggerExit);
    EXPECT_EQ(atOnce[0].first, room.trigger);
    EXPECT_EQ(atOnce[0].second, ball.collider);
    for (const ContactEvent& event : stepFor(world, 5)) {
        EXPECT_NE(event.second, ball.collider);
        EXPECT_NE(event.first, room.trigger);
    }
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in the case.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerExitOnRemoval,
    ::testing::Values(
        RemovalCase{"DisableOther", [](PhysicsWorld& w, ColliderId ball, ColliderId) { w.setEnabled(ball, false); }},
        RemovalCase{"DestroyOther", [](PhysicsWorld& w, ColliderId ball, ColliderId) { w.destroyCollider(ball); }},
        RemovalCase{"DisableTrigger",
                    [](PhysicsWorld& w, ColliderId, ColliderId trigger) { w.setEnabled(trigger, false); }},
        RemovalCase{"DestroyTrigger",
                    [](PhysicsWorld& w, ColliderId, ColliderId trigger) { w.destroyCollider(trigger); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, ReEnablingInsideATriggerEntersAgain) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    auto ball = addFloatingBall(world, {0.0f, 1.5f, 5.0f});
    stepFor(world, 2);
    world.setEnabled(ball.collider, false);
    // Drop the exit raised by the disabling, leaving only what follows re-enabling.
    world.takeEvents();
    world.setEnabled(ball.collider, true);
    // Disabling must also forget that the ball was inside. If the old overlap were remembered,
    // this step would report a stay.
    EXPECT_EQ(countEvents(stepFor(world, 1), Type::TriggerEnter, room.trigger, ball.collider), 1);
}

// A body's collider that turns into a trigger (and back) while inside a trigger volume stays inside it: only
// stays are reported, whichever of the two was made first.
class TriggerFlagInsideATrigger : public ::testing::TestWithParam<bool> {};

// The order of creation decides which collider has the lower id, and so could decide which comes
// first in an event once both are triggers. The counts take the pair either way round.
TEST_P(TriggerFlagInsideATrigger, NeitherLeavesNorEntersAgain) {
    PhysicsWorld world;
    const bool ballFirst = GetParam();
    testing::DynamicThing ball;
    if (ballFirst) {
        ball = addFloatingBall(world, {0.0f, 1.5f, 5.0f});
    }
    auto room = buildRoom(world);
    if (!ballFirst) {
        ball = addFloatingBall(world, {0.0f, 1.5f, 5.0f});
    }
    ASSERT_EQ(countEvents(stepFor(world, 2), Type::TriggerEnter, room.trigger, ball.collider), 1);
    // Switch the flag on and then off in one world, so the second turn begins with an overlap
    // between two triggers.
    for (const bool trigger : {true, false}) {
        world.setTrigger(ball.collider, trigger);
        const auto events = stepFor(world, 3);
        EXPECT_EQ(countEvents(events, Type::TriggerEnter, room.trigger, ball.collider), 0) << trigger;
        EXPECT_EQ(countEvents(events, Type::TriggerExit, room.trigger, ball.collider), 0) << trigger;
        // Three stays in three steps means that even the first step after the switch reports one,
        // with no gap.
        EXPECT_EQ(countEvents(events, Type::TriggerStay, room.trigger, ball.collider), 3) << trigger;
    }
}

INSTANTIATE_TEST_SUITE_P(MadeFirst, TriggerFlagInsideATrigger, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Body" : "Volume"; });

TEST(Contacts, ATriggerOnABodyMovesWithItAndReportsItsOwnCollider) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    auto ball = addFloatingBall(world, {-3.0f, 1.5f, 5.0f});
    ColliderDesc sensor;
    sensor.shape = SphereShape{0.5f};
    sensor.isTrigger = true;
    sensor.body = ball.body;
    // On a body the collider's pose is relative to it: the sensor is at z = 5 - 3 = 2 and reaches
    // 2.5, short of the volume's start at 4.
    sensor.pose.position = {0.0f, 0.0f, -3.0f}; // trails 3 m behind in z, outside the volume
    ColliderId sensorId = world.createCollider(sensor);
    world.setVelocity(ball.body, {3.0f, 0.0f, 0.0f});
    // In 60 steps the ball moves 3.6 m, from x = -3 to 0.6.
    const auto events = stepFor(world, 60);
    EXPECT_EQ(countEvents(events, Type::TriggerEnter, room.trigger, ball.collider), 1);
    EXPECT_EQ(countEvents(events, Type::TriggerEnter, room.trigger, sensorId), 0);
    // Stop the body first, or it would drift on from the pose set next. At z = 8 the ball is past
    // the volume and the sensor is at z = 5, inside it.
    world.setVelocity(ball.body, {0.0f, 0.0f, 0.0f});
    world.setBodyPose(ball.body, {{0.0f, 1.5f, 8.0f}}); // now the sensor sits in the volume
    EXPECT_EQ(countEvents(stepFor(world, 2), Type::TriggerEnter, room.trigger, sensorId), 1);
}

TEST(Contacts, EachColliderOfACompoundBodyIsReportedAsItself) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    BodyDesc desc;
    desc.pose.position = {0.0f, 1.5f, 2.0f};
    desc.useGravity = false;
    BodyId body = world.createBody(desc);
    ColliderDesc part;
    part.shape = BoxShape{{0.2f, 0.2f, 0.2f}};
    part.body = body;
    part.pose.position = {0.0f, 0.0f, 0.0f};
    ColliderId back = world.createCollider(part);
    part.pose.position = {0.0f, 0.0f, 1.5f};
    ColliderId front = world.createCollider(part);
    // The front part reaches into the volume (which starts at z = 4) only after moving 0.5 m.
    world.setVelocity(body, {0.0f, 0.0f, 1.0f});
    // The body moves 1.2 m in 60 steps. The back part's leading face goes from z = 2.2 to 3.4 and
    // never reaches the volume, so an event naming it would mean that the parts were mixed up.
    const auto events = stepFor(world, 60);
    EXPECT_EQ(countEvents(events, Type::TriggerEnter, room.trigger, front), 1);
    EXPECT_EQ(countEvents(events, Type::TriggerEnter, room.trigger, back), 0);
}

TEST(Contacts, TheLayerMatrixDecidesWhoCollides) {
    PhysicsWorld world;
    testing::addStaticBox(world, {0.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}, 9);
    auto ghost = testing::addDynamic(world, SphereShape{0.25f}, {0.0f, 1.0f, 0.0f}, 1.0f, 8);
    auto solid = testing::addDynamic(world, SphereShape{0.25f}, {2.0f, 1.0f, 0.0f}, 1.0f, 7);
    // The pair is switched off after the colliders exist, so the test covers colliders made under
    // the earlier setting. It is set as (8, 9) and read as (9, 8) below, because the matrix is
    // symmetric.
    world.layerMatrix().set(8, 9, false);
    world.refreshLayerMatrix();
    stepFor(world, 60);
    // Free fall for 1.2 s is about 7 m, so a ball that ignores the floor is far below -1 by now.
    EXPECT_LT(world.bodyPose(ghost.body).position.y, -1.0f);
    EXPECT_NEAR(world.bodyPose(solid.body).position.y, 0.25f, 0.02f);
    EXPECT_FALSE(world.layerMatrix().collide(9, 8));
    EXPECT_TRUE(world.layerMatrix().collide(7, 9));
}

TEST(Contacts, KinematicAndStaticPairsRaiseNoCollisions) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    // The lift's underside is at y = -0.1, already inside the floor. It turns kinematic before the
    // first step, so it is never simulated as a dynamic body touching the floor.
    auto lift = testing::addDynamic(world, BoxShape{{0.5f, 0.5f, 0.5f}}, {0.0f, 0.4f, -5.0f});
    world.setKinematic(lift.body, true);
    const auto events = stepFor(world, 10);
    EXPECT_EQ(countEvents(events, Type::CollisionEnter, lift.collider, room.floor), 0);
}

} // namespace
} // namespace engine
