/*
 * Updates a NavAgentMotion by hand, without an engine or scene, and checks its walk around an
 * obstacle, its acceleration limit, unreachable goals and starts off the mesh. An agent is first
 * placed with warp(), then given a destination; the path is still pending at that point, and the
 * update() calls that follow work it out and move the agent. The tests share one mesh, built on
 * first use.
 */
#include "engine/navigation/nav_agent_motion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 20 x 20 m floor with a 2 x 8 m cupboard between the agent and its goal, and an unreachable platform.
const NavMesh& roomMesh() {
    static NavMesh mesh;
    if (!mesh.isBuilt()) {
        NavMeshSource source;
        source.addBox({0.0f, -0.05f, 0.0f}, {10.0f, 0.05f, 10.0f}, kWalkableArea);
        source.addBox({0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 4.0f}, kNotWalkableArea);
        // Spans x from 11.5 to 14.5 with its top at y = 2, while the floor ends at x = 10 and y =
        // 0, so no path can join the two.
        source.addBox({13.0f, 1.95f, -8.0f}, {1.5f, 0.05f, 1.5f}, kWalkableArea);
        EXPECT_TRUE(mesh.build(source));
    }
    return mesh;
}

constexpr float kStep = 1.0f / 60.0f;

class AgentArrival : public ::testing::TestWithParam<float> {};

TEST_P(AgentArrival, WalksAroundTheCupboardAndStopsWithExactlyZeroVelocity) {
    const float stopping = GetParam();
    NavAgentMotion agent;
    agent.speed = 3.0f;
    agent.stoppingDistance = stopping;
    ASSERT_TRUE(agent.warp(roomMesh(), {-5.0f, 0.0f, 0.0f}));
    const Vector3 goal{5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent.setDestination(goal));
    // setDestination() only takes the request; the path is not there until an update has run.
    EXPECT_TRUE(agent.pathPending());
    float fastest = 0.0f;
    int frames = 0;
    for (; frames < 1200; ++frames) {
        agent.update(roomMesh(), kStep);
        fastest = std::max(fastest, glm::length(agent.velocity()));
        const Vector3 p = agent.position();
        ASSERT_FALSE(p.x > -1.0f && p.x < 1.0f && p.z > -4.0f && p.z < 4.0f) << "walked through the cupboard";
        if (!agent.pathPending() && agent.remainingDistance() <= stopping && agent.velocity() == Vector3(0.0f)) {
            break;
        }
    }
    ASSERT_LT(frames, 1200) << "never arrived";
    EXPECT_LE(fastest, 3.0f + 1e-4f);
    // 10 m at 3 m/s take 3.33 s, which is 200 frames, so arriving any sooner would mean a shortcut
    // or too high a speed.
    EXPECT_GT(frames, 10.0f / 3.0f * 60.0f) << "a detour is longer than the 10 m straight line";
    const float left = glm::length((agent.position() - goal) * Vector3(1.0f, 0.0f, 1.0f));
    // The agent must halt at the stopping distance, neither walking on to the goal nor stopping
    // early: with 1.5 it ends between 1.45 and 1.55 m away.
    EXPECT_NEAR(left, stopping, 0.05f);
    for (int i = 0; i < 10; ++i) {
        agent.update(roomMesh(), kStep);
        EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    }
    const Vector3 facing = agent.rotation() * kForward;
    // The facing direction must lie almost flat, so the agent has not tipped over while turning.
    EXPECT_GT(glm::length(facing * Vector3(1.0f, 0.0f, 1.0f)), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, AgentArrival, ::testing::Values(0.0f, 0.5f, 1.5f));

TEST(NavAgent, SpeedsUpNoFasterThanItsAcceleration) {
    NavAgentMotion agent;
    agent.speed = 5.0f;
    agent.acceleration = 6.0f;
    agent.warp(roomMesh(), {-5.0f, 0.0f, 6.0f});
    agent.setDestination({5.0f, 0.0f, 6.0f});
    for (int i = 1; i <= 30; ++i) {
        agent.update(roomMesh(), kStep);
        // The bound grows with time: after frame 30 it is 6 * 0.5 = 3 m/s, still below the speed
        // of 5, so it is the acceleration that is tested and not the speed limit.
        EXPECT_LE(glm::length(agent.velocity()), 6.0f * kStep * static_cast<float>(i) + 1e-4f);
    }
}

TEST(NavAgent, AnUnreachableDestinationIsNeverReached) {
    NavAgentMotion agent;
    agent.warp(roomMesh(), {5.0f, 0.0f, -8.0f});
    agent.setDestination({13.0f, 2.0f, -8.0f});
    for (int i = 0; i < 600; ++i) {
        agent.update(roomMesh(), kStep);
    }
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    // The agent stands still at the end of a partial path, but the remaining distance stays large,
    // so a caller that compares it with a small stopping distance does not take this for an
    // arrival.
    EXPECT_GT(agent.remainingDistance(), 1.0f);
}

TEST(NavAgent, OffTheMeshItRefusesDestinations) {
    NavAgentMotion agent;
    // The point lies 30 m beyond the floor's edge at z = 10. The failed warp leaves the agent off
    // the mesh, and the destination is then refused without a path being started.
    EXPECT_FALSE(agent.warp(roomMesh(), {0.0f, 0.0f, 40.0f}));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({0.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(agent.pathPending());
}

TEST(NavAgent, ResetPathStopsAtOnce) {
    NavAgentMotion agent;
    agent.warp(roomMesh(), {-5.0f, 0.0f, 6.0f});
    agent.setDestination({5.0f, 0.0f, 6.0f});
    for (int i = 0; i < 60; ++i) {
        agent.update(roomMesh(), kStep);
    }
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    agent.resetPath();
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_FALSE(agent.hasPath());
    const Vector3 stoppedAt = agent.position();
    agent.update(roomMesh(), kStep);
    // The update after the reset must not move the agent either, so no leftover speed or path is
    // carried over.
    EXPECT_EQ(agent.position(), stoppedAt);
}

} // namespace
} // namespace engine
