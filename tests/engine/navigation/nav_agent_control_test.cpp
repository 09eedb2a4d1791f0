/*
 * Moves agents over a flat floor and checks how they stop, resume and keep clear of each other.
 * The first tests update a bare NavAgentMotion with a fixed time step on one shared mesh. The
 * later ones load a scene with NavMeshAgent components into an Engine, step it once, give out
 * destinations, and then either wait for arrival under a frame limit or run a set number of
 * frames. Gaps between agents and distances to goals are measured on the floor plane, so height
 * plays no part in them.
 */
#include "engine/core/engine.h"
#include "engine/navigation/nav_agent_motion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

const NavMesh& openFloor() {
    // The static mesh is built by the first caller and shared by the tests after it, which only
    // read it.
    static NavMesh mesh;
    if (!mesh.isBuilt()) {
        NavMeshSource source;
        // The vectors are a centre and half extents: y is -0.05 plus or minus 0.05, which puts the
        // walking surface at 0, and x and z run from -10 to 10.
        source.addBox({0.0f, -0.05f, 0.0f}, {10.0f, 0.05f, 10.0f}, kWalkableArea);
        EXPECT_TRUE(mesh.build(source));
    }
    return mesh;
}

float flatDistance(Vector3 a, Vector3 b) {
    // Multiplying by (1, 0, 1) works per component and clears y, so a small height offset of the
    // agent above the floor cannot fail a distance check.
    return glm::length((a - b) * Vector3(1.0f, 0.0f, 1.0f));
}

TEST(NavAgentStop, AStoppedAgentStandsStillAndResumesTowardItsDestination) {
    NavAgentMotion agent;
    agent.speed = 3.0f;
    ASSERT_TRUE(agent.warp(openFloor(), {-6.0f, 0.0f, 0.0f}));
    const Vector3 goal{6.0f, 0.0f, 0.0f};
    agent.setDestination(goal);
    // 40 steps of 1/60 s are about 0.67 s, at most 2 m at speed 3, so the agent is still well
    // short of its goal 12 m away when it is stopped.
    for (int i = 0; i < 40; ++i) {
        agent.update(openFloor(), kStep);
    }
    // Makes sure the agent is really moving; otherwise the zero velocity below would prove
    // nothing.
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    agent.isStopped = true;
    EXPECT_EQ(agent.velocity(), Vector3(0.0f)) << "zero at once, not after braking";
    const Vector3 stoppedAt = agent.position();
    for (int i = 0; i < 60; ++i) {
        agent.update(openFloor(), kStep);
        // Compared exactly, so even the slightest creep while stopped fails.
        ASSERT_EQ(agent.position(), stoppedAt);
        ASSERT_EQ(agent.velocity(), Vector3(0.0f));
    }
    // Stopping keeps the path and the destination, which is why resuming below needs no second
    // setDestination().
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.destination(), goal);

    agent.isStopped = false;
    int frames = 0;
    // Zero velocity alone would also hold at the very first check, before the agent has moved
    // again, so the remaining distance is part of the condition. The limit of 600 frames is 10 s,
    // against 4 s for the full 12 m at speed 3.
    for (; frames < 600 && !(agent.hasPath() && agent.remainingDistance() <= 0.0f && agent.velocity() == Vector3(0.0f));
         ++frames) {
        agent.update(openFloor(), kStep);
    }
    ASSERT_LT(frames, 600) << "never arrived after resuming";
    EXPECT_LT(flatDistance(agent.position(), goal), 0.05f);
}

TEST(NavAgentStop, ADestinationSetWhileStoppedIsKeptForLater) {
    NavAgentMotion agent;
    ASSERT_TRUE(agent.warp(openFloor(), {0.0f, 0.0f, -6.0f}));
    agent.isStopped = true;
    agent.setDestination({0.0f, 0.0f, 6.0f});
    for (int i = 0; i < 30; ++i) {
        agent.update(openFloor(), kStep);
    }
    // Being stopped holds back movement only: the updates go on working out the path, so the agent
    // can leave as soon as it is released.
    EXPECT_FALSE(agent.pathPending()) << "the path is still worked out";
    EXPECT_LT(flatDistance(agent.position(), {0.0f, 0.0f, -6.0f}), 1e-4f);
    agent.isStopped = false;
    for (int i = 0; i < 30; ++i) {
        agent.update(openFloor(), kStep);
    }
    // Half a second after release the agent must have covered more than 0.5 m from its start at z
    // = -6. The test sets neither speed nor acceleration, so this relies on the defaults being
    // quick enough.
    EXPECT_GT(agent.position().z, -5.5f);
}

// Two agents on a 20 x 20 m floor walking head-on along one line, each to where the other starts.
class HeadOnFloor : public ::testing::Test {
protected:
    HeadOnFloor() {
        engine.scenes().registerScene("Floor", [](Scene& scene) {
            GameObject& floor = scene.createObject("Floor");
            floor.transform().setPosition({0.0f, -0.05f, 0.0f});
            // Here the second vector is the full size, not half extents as in addBox(). The box is
            // centred on the object, so with the object at y = -0.05 and a height of 0.1 the top
            // lies at 0.
            floor.addComponent<NavMeshGeometry>().setBox({0.0f, 0.0f, 0.0f}, {20.0f, 0.1f, 20.0f});
            for (const char* name : {"West", "East"}) {
                GameObject& walker = scene.createObject(name);
                // The first letter picks the side: West starts at x = -6 and East at x = 6, 12 m
                // apart on the line z = 0.
                walker.transform().setPosition({name[0] == 'W' ? -6.0f : 6.0f, 0.0f, 0.0f});
                walker.addComponent<NavMeshAgent>().setSpeed(2.0f);
            }
        });
        // The lookups below dereference their results unchecked, so they rely on the scene and its
        // objects existing as soon as loadScene() returns.
        engine.scenes().loadScene("Floor", LoadSceneMode::Additive);
        Scene& scene = *engine.scenes().getSceneByName("Floor");
        west = scene.find("West")->getComponent<NavMeshAgent>();
        east = scene.find("East")->getComponent<NavMeshAgent>();
    }

    Engine engine;
    // Components of the scene loaded in the constructor. The fixture does not own them, and they
    // are usable only while that scene stays loaded.
    NavMeshAgent* west = nullptr;
    NavMeshAgent* east = nullptr;
};

// Joins the two-agent scene with a test parameter, so the same walk is repeated for each avoidance
// quality listed further down.
class HeadOn : public HeadOnFloor, public ::testing::WithParamInterface<ObstacleAvoidanceType> {};

TEST_P(HeadOn, AvoidingAgentsKeepClearOfEachOtherAndStillArrive) {
    west->setObstacleAvoidanceType(GetParam());
    east->setObstacleAvoidanceType(GetParam());
    EXPECT_EQ(west->obstacleAvoidanceType(), GetParam()) << "read back as set";
    engine.step();
    ASSERT_TRUE(west->setDestination({6.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(east->setDestination({-6.0f, 0.0f, 0.0f}));
    // Larger than any distance on the floor, whose diagonal is about 28 m, so the first step
    // replaces it.
    float closest = 100.0f;
    int frames = 0;
    // Velocity is zero before the walk begins as well as after it, so arrival also asks for a path
    // that is no longer pending and a remaining distance within the stopping distance.
    const auto arrived = [](const NavMeshAgent& a) {
        return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() && a.velocity() == Vector3(0.0f);
    };
    for (; frames < 900 && !(arrived(*west) && arrived(*east)); ++frames) {
        engine.step();
        // The gap is sampled after every step, because the agents are closest somewhere in the
        // middle of the walk and far apart again at its end.
        closest = std::min(closest, flatDistance(west->transform().position(), east->transform().position()));
    }
    ASSERT_LT(frames, 900) << "never both arrived";
    // The two radii add up to 1.0 m, so the bound leaves 0.2 m of tolerance below touching
    // distance.
    EXPECT_GT(closest, 0.8f) << "radii 0.5 each: they should pass with room between them";
    EXPECT_LT(flatDistance(west->transform().position(), {6.0f, 0.0f, 0.0f}), 0.1f);
    EXPECT_LT(flatDistance(east->transform().position(), {-6.0f, 0.0f, 0.0f}), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Qualities, HeadOn,
                         ::testing::Values(ObstacleAvoidanceType::LowQualityObstacleAvoidance,
                                           ObstacleAvoidanceType::HighQualityObstacleAvoidance));

// The counterpart of the HeadOn test: with avoidance off, the same walk brings the agents onto
// each other, which shows that the gap there comes from avoidance and not from the floor or the
// paths.
TEST_F(HeadOnFloor, WithoutAvoidanceTheyWalkThroughEachOther) {
    west->setObstacleAvoidanceType(ObstacleAvoidanceType::NoObstacleAvoidance);
    east->setObstacleAvoidanceType(ObstacleAvoidanceType::NoObstacleAvoidance);
    engine.step();
    west->setDestination({6.0f, 0.0f, 0.0f});
    east->setDestination({-6.0f, 0.0f, 0.0f});
    float closest = 100.0f;
    for (int i = 0; i < 400; ++i) {
        engine.step();
        closest = std::min(closest, flatDistance(west->transform().position(), east->transform().position()));
    }
    // With steps of 1/60 s and a closing speed of 4 m/s, the gap changes by about 0.067 m per
    // step. The closest sample is therefore at most about 0.034 m from a full overlap, well under
    // the bound.
    EXPECT_LT(closest, 0.1f);
}

TEST_F(HeadOnFloor, AnAgentGivesWayOnlyToAgentsOfItsPriorityOrHigher) {
    // East is more important (lower number): it keeps its line and West steps aside.
    west->setAvoidancePriority(60);
    east->setAvoidancePriority(10);
    engine.step();
    west->setDestination({6.0f, 0.0f, 0.0f});
    east->setDestination({-6.0f, 0.0f, 0.0f});
    float eastOffLine = 0.0f;
    float westOffLine = 0.0f;
    for (int i = 0; i < 500; ++i) {
        engine.step();
        // Both straight lines run along z = 0, so the absolute z of an agent is how far it has
        // stepped aside. The largest value is kept because an agent returns to the line to reach
        // its goal.
        eastOffLine = std::max(eastOffLine, std::abs(east->transform().position().z));
        westOffLine = std::max(westOffLine, std::abs(west->transform().position().z));
    }
    EXPECT_LT(eastOffLine, 1e-3f);
    EXPECT_GT(westOffLine, 0.3f);
}

// Two avoiding agents that start on one spot, each with its own destination: they must part and both arrive.
struct SameSpotCase {
    const char* name;
    Vector3 first;
    Vector3 second;
    // GoogleTest prints a parameter through this operator, so a failure shows the case name
    // instead of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const SameSpotCase& c) { return out << c.name; }
};

class SameSpot : public HeadOnFloor, public ::testing::WithParamInterface<SameSpotCase> {};

TEST_P(SameSpot, AgentsStartingOnOneSpotPartAndBothArrive) {
    east->warp(west->transform().position());
    engine.step();
    // Confirms that the step before it has not already moved the agents apart; the test is only
    // meaningful if both set off from exactly the same point.
    ASSERT_EQ(west->transform().position(), east->transform().position());
    ASSERT_TRUE(west->setDestination(GetParam().first));
    ASSERT_TRUE(east->setDestination(GetParam().second));
    const auto arrived = [](const NavMeshAgent& a) {
        return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() && a.velocity() == Vector3(0.0f);
    };
    int frames = 0;
    for (; frames < 900 && !(arrived(*west) && arrived(*east)); ++frames) {
        engine.step();
    }
    EXPECT_LT(frames, 900) << "never both arrived";
    EXPECT_LT(flatDistance(west->transform().position(), GetParam().first), 0.1f);
    EXPECT_LT(flatDistance(east->transform().position(), GetParam().second), 0.1f);
}

// Both agents start at x = -6, z = 0. The cases cover goals in opposite directions, goals side by
// side 3 m apart, goals on one ray at 4 m and 10 m, where the agents want the same direction, and
// goals at an angle. The lambda turns the case name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Destinations, SameSpot,
                         ::testing::Values(SameSpotCase{"Opposite", {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 6.0f}},
                                           SameSpotCase{"SideBySide", {6.0f, 0.0f, 1.5f}, {6.0f, 0.0f, -1.5f}},
                                           SameSpotCase{"OneAhead", {-2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                                           SameSpotCase{"Crosswise", {0.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, -5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadOnFloor, ThreeAgentsOnOneSpotAllReachTheirOwnDestinations) {
    Scene& scene = *engine.scenes().getSceneByName("Floor");
    GameObject& third = scene.createObject("North");
    third.transform().setPosition(west->transform().position());
    auto* north = &third.addComponent<NavMeshAgent>();
    north->setSpeed(2.0f);
    east->warp(west->transform().position());
    engine.step();
    const Vector3 goals[] = {{-6.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -4.0f}, {-8.0f, 0.0f, -2.0f}};
    // Paired with goals by index, so the two arrays must keep the same order and length.
    NavMeshAgent* agents[] = {west, east, north};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(agents[i]->setDestination(goals[i]));
    }
    // There is no early exit on arrival: an agent that gets there first must still be at its goal
    // when the 900 frames are over, even if others pass by.
    engine.runFrames(900);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(flatDistance(agents[i]->transform().position(), goals[i]), 0.1f) << "agent " << i;
    }
}

// The same start, run twice, ends in the same places to the bit: nothing random decides who goes which way.
TEST(SameSpotRuns, AreRepeatable) {
    // Each call creates its own Engine and scene, so the second run cannot inherit anything from
    // the first one's agents.
    const auto run = [] {
        Engine engine;
        engine.scenes().registerScene("Floor", [](Scene& scene) {
            GameObject& floor = scene.createObject("Floor");
            floor.transform().setPosition({0.0f, -0.05f, 0.0f});
            floor.addComponent<NavMeshGeometry>().setBox({0.0f, 0.0f, 0.0f}, {20.0f, 0.1f, 20.0f});
            for (const char* name : {"A", "B"}) {
                // Neither object is given a position, so both begin on the same default spot, the
                // hardest start for a repeatable decision.
                scene.createObject(name).addComponent<NavMeshAgent>().setSpeed(2.0f);
            }
        });
        engine.scenes().loadScene("Floor", LoadSceneMode::Additive);
        Scene& scene = *engine.scenes().getSceneByName("Floor");
        engine.step();
        scene.find("A")->getComponent<NavMeshAgent>()->setDestination({5.0f, 0.0f, 0.0f});
        scene.find("B")->getComponent<NavMeshAgent>()->setDestination({5.0f, 0.0f, 0.5f});
        // With steps of 1/60 s this is one second, at most 2 m of a 5 m walk, so the positions are
        // compared while the agents are still sorting themselves out and not after both have
        // settled on their goals.
        engine.runFrames(60);
        return std::make_pair(scene.find("A")->transform().position(), scene.find("B")->transform().position());
    };
    EXPECT_EQ(run(), run());
}

TEST_F(HeadOnFloor, StoppingAndResumingThroughTheComponent) {
    engine.step();
    west->setDestination({6.0f, 0.0f, 0.0f});
    engine.runFrames(30);
    west->setIsStopped(true);
    EXPECT_TRUE(west->isStopped());
    // Read before any further step, so the component must report zero at once and not only after
    // its next update.
    EXPECT_EQ(west->velocity(), Vector3(0.0f));
    const Vector3 at = west->transform().position();
    engine.runFrames(30);
    EXPECT_EQ(west->transform().position(), at);
    EXPECT_EQ(west->destination(), Vector3(6.0f, 0.0f, 0.0f));
    west->setIsStopped(false);
    engine.runFrames(30);
    // The comparison starts from the place of the stop, and half a metre of progress toward the
    // old goal shows that the walk resumed without a new destination.
    EXPECT_GT(west->transform().position().x, at.x + 0.5f);
}

} // namespace
} // namespace engine
