/*
 * The same scripted scene is run twice, and its contact events and final poses, flattened into a
 * list of floats, must match bit for bit. The order of the events is part of the trace, so a
 * change in reporting order fails the test even when the bodies end up in the same places.
 */
#include "engine/physics/test_world.h"

#include <cstring>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A scripted minute of the room: things fall, get thrown and blown up, roll through the trigger.
std::vector<float> runRoom() {
    PhysicsWorld world;
    auto room = testing::buildRoom(world);
    std::vector<testing::DynamicThing> things;
    // Boxes and balls alternate, and the rising start heights spread the landings over several
    // steps.
    for (int i = 0; i < 12; ++i) {
        const float x = -3.0f + 0.5f * static_cast<float>(i);
        things.push_back(testing::addDynamic(
            world, i % 2 ? ColliderShape{SphereShape{0.2f}} : ColliderShape{BoxShape{{0.15f, 0.15f, 0.15f}}},
            {x, 2.0f + 0.1f * static_cast<float>(i), 4.0f}));
    }
    std::vector<float> trace;
    for (int step = 0; step < 300; ++step) {
        if (step == 60) {
            world.addForce(things[3].body, {0.0f, 4.0f, 6.0f}, ForceMode::Impulse);
        }
        if (step == 120) {
            for (const auto& thing : things) {
                world.addExplosionForce(thing.body, 20.0f, {0.0f, 0.0f, 4.0f}, 5.0f, ForceMode::Impulse);
            }
        }
        world.step();
        for (const ContactEvent& event : world.takeEvents()) {
            trace.push_back(static_cast<float>(event.type));
            trace.push_back(static_cast<float>(event.first));
            trace.push_back(static_cast<float>(event.second));
        }
    }
    for (const auto& thing : things) {
        const Pose pose = world.bodyPose(thing.body);
        // Position and one rotation component are enough to expose a drift.
        trace.insert(trace.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w});
    }
    trace.push_back(world.bodyPose(room.box.body).position.y);
    return trace;
}

TEST(Determinism, TwoRunsOfTheRoomAreBitIdentical) {
    const std::vector<float> first = runRoom();
    const std::vector<float> second = runRoom();
    // Compare the lengths first: memcmp reads first.size() floats from both, and would run past a
    // shorter second trace. Comparing bytes also tells 0.0 from -0.0, which == does not.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

} // namespace
} // namespace engine
