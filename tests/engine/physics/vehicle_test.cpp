/*
 * Tests the wheels of a PhysicsWorld on a 200 kg box body with four of them over flat ground. The
 * fixture builds the car one unit up and lets it settle with the brakes on, so each test starts
 * from rest. Tests then go through drive, which sets the wheel inputs and steps the world, and
 * compare velocity, pose and ground hits. Forward is +z and right is +x.
 */
#include "engine/physics/test_world.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace engine {
namespace {

class Vehicle : public ::testing::Test {
protected:
    Vehicle() {
        ground = testing::addStaticBox(world, {0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f});
        BodyDesc desc;
        desc.pose.position = {0.0f, 1.0f, 0.0f};
        desc.mass = 200.0f;
        car = world.createBody(desc);
        ColliderDesc chassis;
        chassis.shape = BoxShape{{0.6f, 0.2f, 1.0f}};
        chassis.body = car;
        world.createCollider(chassis);
        // The two front corners come first; drive relies on this when it steers the wheels with
        // index below 2.
        const std::array<Vector3, 4> corners{{{-0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {-0.6f, 0, -0.8f}, {0.6f, 0, -0.8f}}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            WheelDesc wheel;
            wheel.position = corners[i];
            wheel.radius = 0.3f;
            wheel.suspensionDistance = 0.3f;
            wheel.spring = 20000.0f;
            wheel.damper = 500.0f; // more makes the explicit damper ring in roll
            wheels[i] = world.createWheel(car, wheel);
        }
        drive(0.0f, 0.0f, 300.0f, 100); // settle on the suspension
    }
    // The wheels push after Bullet integrates, so between steps the body carries one step of support upward.
    Vector3 horizontalVelocity() const { return world.velocity(car) * Vector3(1.0f, 0.0f, 1.0f); }
    // Motor and brake torque go to all four wheels, steering to the front pair. Values from an
    // earlier call are replaced, so passing 0 releases the throttle or the brake.
    void drive(float torque, float steer, float brake, int steps) {
        for (int s = 0; s < steps; ++s) {
            for (std::size_t i = 0; i < wheels.size(); ++i) {
                world.setMotorTorque(wheels[i], torque);
                world.setBrakeTorque(wheels[i], brake);
                world.setSteerAngle(wheels[i], i < 2 ? steer : 0.0f);
            }
            world.step();
        }
    }

    PhysicsWorld world;
    ColliderId ground = kNoId;
    BodyId car = kNoId;
    std::array<WheelId, 4> wheels{};
};

TEST_F(Vehicle, RestsOnItsWheelsWhichReportTheGround) {
    float support = 0.0f;
    for (WheelId wheel : wheels) {
        auto hit = world.wheelGroundHit(wheel);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, ground);
        EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
        // An even share of the weight is 200 * 9.81 / 4, about 490, so this leaves room for uneven
        // springs but not for an idle wheel.
        EXPECT_GT(hit->force, 200.0f);
        support += hit->force;
        const Pose pose = world.wheelWorldPose(wheel);
        EXPECT_NEAR(pose.position.y, 0.3f, 0.02f); // the wheel's centre, one radius up
    }
    EXPECT_NEAR(support, 200.0f * 9.81f, 200.0f); // the springs still breathe a little
    EXPECT_NEAR(glm::length(horizontalVelocity()), 0.0f, 0.02f);
}

TEST_F(Vehicle, MotorTorqueDrivesForwardAndBrakesStopIt) {
    drive(150.0f, 0.0f, 0.0f, 50);
    EXPECT_GT(world.velocity(car).z, 2.0f);
    EXPECT_NEAR(world.velocity(car).x, 0.0f, 0.1f);
    drive(0.0f, 0.0f, 300.0f, 100);
    EXPECT_NEAR(glm::length(horizontalVelocity()), 0.0f, 0.05f);
    // Still being ahead of the start shows that the car drove and then stopped, rather than never
    // having moved.
    EXPECT_GT(world.bodyPose(car).position.z, 1.0f);
}

TEST_F(Vehicle, PositiveSteerTurnsTowardTheRight) {
    // Builds up speed in a straight line first, since steering turns only a car that rolls.
    drive(150.0f, 0.0f, 0.0f, 50);
    drive(150.0f, 20.0f, 0.0f, 100);
    const Vector3 forward = world.bodyPose(car).rotation * kForward;
    // The rotated forward vector has length 1, so 0.3 means a heading of more than about 17
    // degrees to the right.
    EXPECT_GT(forward.x, 0.3f);
    EXPECT_GT(world.bodyPose(car).position.x, 0.5f);
}

TEST_F(Vehicle, DisabledWheelsLeaveTheSimulation) {
    for (WheelId wheel : wheels) {
        world.setWheelEnabled(wheel, false);
    }
    // Holds before any further step: a disabled wheel stops reporting its last contact at once.
    EXPECT_FALSE(world.wheelGroundHit(wheels[0]));
    // Used for its steps alone; the events it returns are ignored. The chassis half height of 0.2
    // gives the resting height below.
    testing::stepFor(world, 100);
    // Without its wheels the chassis drops onto its own box.
    EXPECT_NEAR(world.bodyPose(car).position.y, 0.2f, 0.03f);
}

} // namespace
} // namespace engine
