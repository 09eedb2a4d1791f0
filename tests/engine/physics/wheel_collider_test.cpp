/*
 * Checks WheelCollider components on a cart made of scene objects: a body on the root, a chassis
 * box and four wheels as children. The fixture settles the cart with the brakes on before each
 * test. The tests then drive it through the components and read transforms and ground hits, which
 * must name components rather than world ids.
 */
#include "engine/physics/physics_system.h"
#include "engine/physics/wheel_collider.h"
#include "scene_room.h"

#include <array>
#include <gtest/gtest.h>

namespace engine {
namespace {

class Cart : public ::testing::Test {
protected:
    Cart() {
        engine.setFrameDelta(0.02);
        ground = &testing::addBox(engine, "Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        cart = &engine.createObject("Cart");
        cart->transform().setPosition({0.0f, 1.0f, 0.0f});
        // The body sits on the root, and the wheels below find it as their attached body through
        // the parent.
        cart->addComponent<Rigidbody>().setMass(200.0f);
        // World position and full size, so the box is centred on the cart and its underside is 0.2
        // below the centre.
        testing::addBox(engine, "Chassis", {0.0f, 1.0f, 0.0f}, {1.2f, 0.4f, 2.0f}, cart);
        const std::array<Vector3, 4> corners{{{-0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {-0.6f, 0, -0.8f}, {0.6f, 0, -0.8f}}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            GameObject& object = engine.createObject("Wheel", cart);
            // Local to the cart, unlike the world positions above. The front pair comes first, as
            // drive steers indices 0 and 1.
            object.transform().setLocalPosition(corners[i]);
            auto& wheel = object.addComponent<WheelCollider>();
            wheel.setRadius(0.3f);
            wheel.setSuspensionDistance(0.3f);
            wheel.setSuspensionSpring(20000.0f, 500.0f);
            wheels[i] = &wheel;
        }
        drive(0.0f, 0.0f, 300.0f, 100); // settle on the suspension
    }

    // Sets the inputs once and then runs the frames, so the components must keep them from step to
    // step. They also stay in force after the call, until the next drive.
    void drive(float torque, float steer, float brake, int frames) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->setMotorTorque(torque);
            wheels[i]->setBrakeTorque(brake);
            wheels[i]->setSteerAngle(i < 2 ? steer : 0.0f);
        }
        engine.runFrames(frames);
    }

    Engine engine;
    BoxCollider* ground = nullptr;
    GameObject* cart = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(Cart, RestsOnWheelsThatReportTheGroundComponent) {
    for (WheelCollider* wheel : wheels) {
        EXPECT_EQ(wheel->attachedRigidbody(), cart->getComponent<Rigidbody>());
        const auto hit = wheel->getGroundHit();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, ground);
        EXPECT_GT(hit->force, 200.0f);
        Vector3 position;
        Quaternion rotation;
        // Position and rotation are output parameters, filled by the call.
        wheel->getWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.3f, 0.02f) << "the wheel's centre sits one radius above the ground";
    }
}

TEST_F(Cart, MotorTorqueDrivesItForwardAndSteeringTurnsItRight) {
    // 60 frames of 0.02 s are 1.2 s of straight driving, after which x must have barely changed.
    drive(300.0f, 0.0f, 0.0f, 60);
    const Vector3 straight = cart->transform().position();
    EXPECT_GT(straight.z, 1.0f);
    EXPECT_NEAR(straight.x, 0.0f, 0.05f);
    drive(300.0f, 25.0f, 0.0f, 60);
    // Measured from where the straight run ended, so a small drift before steering does not count
    // as a turn.
    EXPECT_GT(cart->transform().position().x - straight.x, 0.3f);
    EXPECT_GT((cart->transform().rotation() * kForward).x, 0.1f);
}

TEST_F(Cart, AWheelWithoutABodyIsOutOfTheSimulation) {
    // Disabling the body must detach the wheels and clear their ground hits without a frame in
    // between.
    cart->getComponent<Rigidbody>()->setEnabled(false);
    for (WheelCollider* wheel : wheels) {
        EXPECT_EQ(wheel->attachedRigidbody(), nullptr);
        EXPECT_FALSE(wheel->getGroundHit());
    }
    cart->getComponent<Rigidbody>()->setEnabled(true);
    // No frame ran while the body was off, so the cart is still standing where it was. One frame
    // is enough for the wheel to rejoin and find the ground again.
    engine.runFrames(1);
    EXPECT_TRUE(wheels[0]->getGroundHit());
}

} // namespace
} // namespace engine
