/*
 * These tests drive a PhysicsWorld through its public calls and compare the resulting poses and
 * velocities with hand-calculated numbers. A test builds a fresh world, adds bodies and colliders,
 * sets forces or velocities, and usually advances the world before reading back. One step is 0.02
 * s, which is the figure behind the expected speeds, distances and step counts. Some checks read
 * the world straight after a call, with no step between, because the effect has to show at once.
 */
#include "engine/physics/test_world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::addDynamic;
using testing::addFloatingBall;
using testing::buildRoom;

// One row of the force table: how the push is applied, and the x speed it must give.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one step, for (10, 0, 0) on a 2 kg body
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// With 2 kg and 0.02 s, a push of 10 gives 10 / 2 * 0.02 = 0.1 as a force, 10 * 0.02 = 0.2 as an
// acceleration, 10 / 2 = 5 as an impulse and 10 as a velocity change. A mass other than 1 is
// needed to tell the modes that divide by it from those that do not.
TEST_P(ForceModes, ChangeVelocityByMassAndStepAsTheModeSays) {
    PhysicsWorld world;
    auto ball = addFloatingBall(world, {0.0f, 5.0f, 0.0f});
    world.setMass(ball.body, 2.0f);
    world.addForce(ball.body, {10.0f, 0.0f, 0.0f}, GetParam().mode);
    world.step();
    EXPECT_NEAR(world.velocity(ball.body).x, GetParam().expectedSpeed, 1e-4f);
    world.step(); // continuous modes last one step only
    EXPECT_NEAR(world.velocity(ball.body).x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

// The ball's underside starts 1.75 m up, so the fall takes about 0.6 s, or 30 steps. The first 50
// steps cover landing and the next 200 give it time to fall asleep.
TEST(Bodies, FallOntoTheFloorAndFallAsleep) {
    PhysicsWorld world;
    buildRoom(world);
    auto ball = addDynamic(world, SphereShape{0.25f}, {0.0f, 2.0f, 0.0f});
    testing::stepFor(world, 50);
    EXPECT_NEAR(world.bodyPose(ball.body).position.y, 0.25f, 0.02f);
    testing::stepFor(world, 200);
    EXPECT_TRUE(world.isSleeping(ball.body));
    // The push must wake the sleeping body, and both results are read without a step, so waking
    // and the new speed cannot wait for the next one.
    world.addForce(ball.body, {0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(world.isSleeping(ball.body));
    EXPECT_NEAR(world.velocity(ball.body).y, 3.0f, 1e-4f);
}

TEST(Bodies, TheBoxRestsOnTheTableAndTheCapsuleStandsUpright) {
    PhysicsWorld world;
    auto room = buildRoom(world);
    BodyDesc ratDesc;
    ratDesc.pose.position = {0.0f, 0.6f, -3.0f};
    BodyId rat = world.createBody(ratDesc);
    ColliderDesc capsule;
    // A resting height of 0.5 shows that the 1.0 is the whole height with the caps included; a 1.0
    // cylinder plus two 0.2 caps would rest at 0.7. The last value, 1, stands the capsule along y.
    capsule.shape = CapsuleShape{0.2f, 1.0f, 1};
    capsule.body = rat;
    world.createCollider(capsule);
    testing::stepFor(world, 100);
    EXPECT_NEAR(world.bodyPose(room.box.body).position.y, 0.9f, 0.02f);
    EXPECT_NEAR(world.bodyPose(rat).position.y, 0.5f, 0.03f);
}

TEST(Bodies, KinematicAndGravitySwitchesApplyAtRunTime) {
    PhysicsWorld world;
    auto ball = addDynamic(world, SphereShape{0.25f}, {0.0f, 5.0f, 0.0f});
    world.setKinematic(ball.body, true);
    testing::stepFor(world, 10);
    EXPECT_FLOAT_EQ(world.bodyPose(ball.body).position.y, 5.0f);
    world.addForce(ball.body, {0.0f, 100.0f, 0.0f}, ForceMode::Impulse); // ignored while kinematic
    world.setKinematic(ball.body, false);
    world.step();
    // Had the upward impulse been kept until the body turned dynamic, y would be positive here.
    // One step of gravity alone makes it negative.
    EXPECT_LT(world.velocity(ball.body).y, 0.0f);
    world.setUseGravity(ball.body, false);
    // Setting the velocity replaces all three components, so the downward speed from the step
    // above is gone and y can be expected to stay at 0.
    world.setVelocity(ball.body, {1.0f, 0.0f, 0.0f});
    testing::stepFor(world, 10);
    EXPECT_NEAR(world.velocity(ball.body).x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.velocity(ball.body).y, 0.0f, 1e-4f);
}

// The pusher's front face starts at x = -1.7 and the crate's near face at -1.4, so they meet after
// about 8 steps. The pusher's centre ends at -2 + 0.04 * 50 = 0, and the crate has to be ahead of
// it.
TEST(Bodies, AKinematicBodyPushesADynamicOne) {
    PhysicsWorld world;
    buildRoom(world);
    auto pusher = addDynamic(world, BoxShape{{0.3f, 0.3f, 0.3f}}, {-2.0f, 0.3f, -5.0f});
    world.setKinematic(pusher.body, true);
    auto crate = addDynamic(world, BoxShape{{0.2f, 0.2f, 0.2f}}, {-1.2f, 0.2f, -5.0f});
    for (int i = 1; i <= 50; ++i) {
        world.setBodyPose(pusher.body, {{-2.0f + 0.04f * i, 0.3f, -5.0f}});
        world.step();
    }
    // No velocity was set on the pusher. The 2 m/s comes from its pose changes: 0.04 m in 0.02 s.
    EXPECT_NEAR(world.velocity(pusher.body).x, 2.0f, 0.01f);
    EXPECT_GT(world.bodyPose(crate.body).position.x, 0.0f);
}

TEST(Bodies, AngularVelocityReadsBackAndForceAtAPointTurnsTheBody) {
    PhysicsWorld world;
    auto block = addDynamic(world, BoxShape{{0.5f, 0.5f, 0.5f}}, {0.0f, 5.0f, 0.0f});
    world.setUseGravity(block.body, false);
    world.setAngularVelocity(block.body, {0.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(world.angularVelocity(block.body).y, 2.0f);
    // Clear the spin so that the one read below can come only from the push.
    world.setAngularVelocity(block.body, {0.0f, 0.0f, 0.0f});
    // A push along +x above the centre tips the block about -z.
    world.addForceAtPosition(block.body, {1.0f, 0.0f, 0.0f}, {0.0f, 5.5f, 0.0f}, ForceMode::Impulse);
    // The lever is (0, 0.5, 0) from the centre, and its cross product with the push (1, 0, 0) is
    // (0, 0, -0.5), hence a negative z spin. No step is needed before reading.
    EXPECT_GT(world.velocity(block.body).x, 0.0f);
    EXPECT_LT(world.angularVelocity(block.body).z, 0.0f);
}

TEST(Bodies, CentreOfMassFollowsTheCollidersUntilSet) {
    PhysicsWorld world;
    BodyDesc desc;
    desc.pose.position = {1.0f, 5.0f, 0.0f};
    desc.useGravity = false;
    BodyId body = world.createBody(desc);
    ColliderDesc collider;
    collider.shape = BoxShape{{0.5f, 0.5f, 0.5f}};
    // The offset moves the box away from the body's origin, so the mass centre is local y = 1 and
    // world y = 5 + 1 = 6. Setting it to -0.5 then gives 5 - 0.5 = 4.5.
    collider.center = {0.0f, 1.0f, 0.0f};
    collider.body = body;
    world.createCollider(collider);
    EXPECT_FLOAT_EQ(world.centerOfMass(body).y, 1.0f);
    EXPECT_FLOAT_EQ(world.worldCenterOfMass(body).y, 6.0f);
    world.setCenterOfMass(body, {0.0f, -0.5f, 0.0f});
    EXPECT_FLOAT_EQ(world.worldCenterOfMass(body).y, 4.5f);
    EXPECT_FLOAT_EQ(world.bodyPose(body).position.y, 5.0f); // the object did not move
}

// The balls stand 1, 3 and 5 m from the blast, whose radius is 4. The strength falls off in a
// straight line to nothing at the radius, so the third ball must keep a velocity of exactly zero.
TEST(Bodies, ExplosionPushesAwayAndFallsOffWithDistance) {
    PhysicsWorld world;
    auto nearBall = addFloatingBall(world, {1.0f, 5.0f, 0.0f});
    auto farBall = addFloatingBall(world, {0.0f, 5.0f, 3.0f});
    auto outside = addFloatingBall(world, {-5.0f, 5.0f, 0.0f});
    for (BodyId body : {nearBall.body, farBall.body, outside.body}) {
        world.addExplosionForce(body, 10.0f, {0.0f, 5.0f, 0.0f}, 4.0f, ForceMode::Impulse);
    }
    EXPECT_NEAR(world.velocity(nearBall.body).x, 7.5f, 1e-4f); // 10 * (1 - 1/4)
    EXPECT_NEAR(world.velocity(farBall.body).z, 2.5f, 1e-4f);  // 10 * (1 - 3/4)
    EXPECT_EQ(world.velocity(outside.body), Vector3(0.0f));
}

TEST(Bodies, FrictionMaterialsDecideHowFarABoxSlides) {
    // Slides a box for 100 steps (2 s) from 3 m/s and returns how far it got. Floor and box share
    // one friction value, so at 0 and at 1 the pair's result is the same whether the two are
    // multiplied or averaged.
    auto slide = [](float friction) {
        PhysicsWorld world;
        ColliderDesc floor;
        floor.shape = BoxShape{{50.0f, 0.5f, 50.0f}};
        floor.pose.position = {0.0f, -0.5f, 0.0f};
        floor.material = {friction, friction, 0.0f};
        world.createCollider(floor);
        BodyDesc body;
        body.pose.position = {0.0f, 0.25f, 0.0f};
        BodyId box = world.createBody(body);
        ColliderDesc collider;
        collider.shape = BoxShape{{0.25f, 0.25f, 0.25f}};
        collider.body = box;
        collider.material = {friction, friction, 0.0f};
        world.createCollider(collider);
        world.setVelocity(box, {3.0f, 0.0f, 0.0f});
        testing::stepFor(world, 100);
        return world.bodyPose(box).position.x;
    };
    // Without friction the box covers 3 * 2 = 6 m. At friction 1 it stops after about 9 / (2 *
    // 9.81) = 0.46 m.
    EXPECT_GT(slide(0.0f), 5.5f);
    EXPECT_LT(slide(1.0f), 1.0f);
}

TEST(Bodies, BouncinessMakesABallBounce) {
    PhysicsWorld world;
    ColliderDesc floor;
    floor.shape = BoxShape{{5.0f, 0.5f, 5.0f}};
    floor.pose.position = {0.0f, -0.5f, 0.0f};
    floor.material.bounciness = 1.0f;
    world.createCollider(floor);
    BodyDesc desc;
    desc.pose.position = {0.0f, 2.0f, 0.0f};
    BodyId ball = world.createBody(desc);
    ColliderDesc sphere;
    sphere.shape = SphereShape{0.25f};
    sphere.body = ball;
    sphere.material.bounciness = 1.0f;
    world.createCollider(sphere);
    float highestAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        world.step();
        // Heights count only once the ball has moved upwards. Otherwise the starting height of 2 m
        // would pass the test without a bounce.
        bounced = bounced || world.velocity(ball).y > 0.0f;
        if (bounced) {
            highestAfterBounce = std::max(highestAfterBounce, world.bodyPose(ball).position.y);
        }
    }
    EXPECT_GT(highestAfterBounce, 1.5f);
}

// One setting of the continuous flag and whether the ball should end up beyond the wall.
struct CcdCase {
    bool continuous;
    bool passesThrough;
};

class ContinuousCollision : public ::testing::TestWithParam<CcdCase> {};

// At 150 m/s the ball is at x = -0.4 after one step and 2.6 after two, while it touches the wall
// only between -0.1 and 0.1. Checking end positions alone therefore misses the wall, and the ball
// reaches 11.6 after five steps; a continuous check keeps it at negative x.
TEST_P(ContinuousCollision, DecidesWhetherAFastBallTunnelsThroughAThinWall) {
    PhysicsWorld world;
    testing::addStaticBox(world, {0.0f, 0.0f, 0.0f}, {0.05f, 2.0f, 2.0f});
    auto ball = addFloatingBall(world, {-3.4f, 0.0f, 0.0f}, 0.05f); // 3 m a step: no step ends inside
    world.setContinuousCollision(ball.body, GetParam().continuous);
    world.setVelocity(ball.body, {150.0f, 0.0f, 0.0f});
    testing::stepFor(world, 5);
    EXPECT_EQ(world.bodyPose(ball.body).position.x > 0.0f, GetParam().passesThrough);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, ContinuousCollision, ::testing::Values(CcdCase{false, true}, CcdCase{true, false}));

TEST(Bodies, ConvexAndMeshCollidersCarryBodies) {
    PhysicsWorld world;
    ColliderDesc ground;
    // Both triangles are wound so that their normals point to +y, towards the falling body.
    ground.shape = MeshShape{{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}};
    world.createCollider(ground);
    ConvexShape wedge{{{-0.5f, -0.25f, -0.5f},
                       {0.5f, -0.25f, -0.5f},
                       {0.5f, -0.25f, 0.5f},
                       {-0.5f, -0.25f, 0.5f},
                       {0.0f, 0.25f, 0.0f}}};
    auto thing = addDynamic(world, wedge, {0.0f, 1.0f, 0.0f});
    testing::stepFor(world, 100);
    // The wedge's base lies 0.25 below its origin, so that is the resting height. The pose is the
    // origin's and not the mass centre's, which sits lower in a pyramid.
    EXPECT_NEAR(world.bodyPose(thing.body).position.y, 0.25f, 0.03f);
}

TEST(Bodies, RejectsMeshesOnBodiesAndBadMeshes) {
    PhysicsWorld world;
    BodyId body = world.createBody({});
    ColliderDesc mesh;
    mesh.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    mesh.body = body;
    EXPECT_THROW(world.createCollider(mesh), std::invalid_argument);
    // With the body cleared, the remaining throws can come only from the mesh data: first indices
    // 1 and 2 with a single vertex, then an index count that is not a multiple of three.
    mesh.body = kNoId;
    mesh.shape = MeshShape{{{0, 0, 0}}, {0, 1, 2}};
    EXPECT_THROW(world.createCollider(mesh), std::invalid_argument);
    mesh.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1}};
    EXPECT_THROW(world.createCollider(mesh), std::invalid_argument);
}

} // namespace
} // namespace engine
