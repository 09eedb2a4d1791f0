/*
 * Loads a small dining room into an engine and checks the mesh built from its geometry and the
 * NavMeshAgent that walks on it. The fixture's scene function creates floors and a cupboard as
 * NavMeshGeometry and a waiter as the agent; the tests step the engine, set destinations and read
 * the result from the object's transform. Masks, warping, disabling and moving the object from
 * outside are covered as well. The last test turns autoBuild off and builds by request.
 */
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void addGeometry(Scene& scene, const char* name, Vector3 position, Vector3 size, const char* area) {
    GameObject& object = scene.createObject(name);
    object.transform().setPosition(position);
    auto& geometry = object.addComponent<NavMeshGeometry>();
    geometry.setBox({0.0f, 0.0f, 0.0f}, size);
    geometry.setArea(area);
}

// A 16 x 20 m dining floor with a 2 x 8 m cupboard in the way, a 4 m strip of kitchen floor along its east side,
// and a waiter standing west of the cupboard.
void buildDiningRoom(Scene& scene) {
    // setBox() takes full sizes, so this floor covers x from -10 to 6 and the kitchen next to it x
    // from 6 to 10; they meet without a gap.
    addGeometry(scene, "Floor", {-2.0f, -0.05f, 0.0f}, {16.0f, 0.1f, 20.0f}, "Walkable");
    addGeometry(scene, "KitchenFloor", {8.0f, -0.05f, 0.0f}, {4.0f, 0.1f, 20.0f}, "Kitchen");
    addGeometry(scene, "Cupboard", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 8.0f}, "Not Walkable");
    GameObject& waiter = scene.createObject("Waiter");
    waiter.transform().setPosition({-5.0f, 0.0f, 0.0f});
    waiter.addComponent<NavMeshAgent>().setSpeed(3.0f);
}

class NavMeshAgents : public ::testing::Test {
protected:
    NavMeshAgents() {
        engine.scenes().registerScene("Dining", buildDiningRoom);
        engine.scenes().loadScene("Dining", LoadSceneMode::Additive);
        agent = engine.scenes().getSceneByName("Dining")->find("Waiter")->getComponent<NavMeshAgent>();
    }

    Engine engine;
    // Taken before the scene is loaded and kept across rebuilds: the tests rely on the system
    // updating this same mesh object and not replacing it.
    NavMesh& mesh = NavMeshSystem::of(engine).navMesh();
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgents, TheLoadedSceneGivesAMeshWithItsNamedAreas) {
    ASSERT_TRUE(mesh.isBuilt());
    const int kitchen = mesh.areaFromName("Kitchen");
    // Areas named by geometry are numbered from 2, after the built-in ones.
    EXPECT_GE(kitchen, 2);
    const auto inKitchen = mesh.samplePosition({8.0f, 0.0f, 5.0f}, 1.0f);
    ASSERT_TRUE(inKitchen);
    EXPECT_EQ(inKitchen->area, kitchen);
    EXPECT_EQ(mesh.samplePosition({-5.0f, 0.0f, 5.0f}, 1.0f)->area, kWalkableArea);
    // The point lies on top of the cupboard at y = 1, and with a reach of 0.3 the floor below is
    // out of range, so a hit could only come from the cupboard itself.
    EXPECT_FALSE(mesh.samplePosition({0.0f, 1.0f, 0.0f}, 0.3f)) << "the cupboard carries no mesh";

    ASSERT_TRUE(engine.scenes().unloadScene(*engine.scenes().getSceneByName("Dining")));
    // Read through the stored reference without asking the system again, so unloading the scene
    // must empty the mesh itself.
    EXPECT_FALSE(mesh.isBuilt()) << "its geometry left with the scene";
}

TEST_F(NavMeshAgents, WalksAroundTheCupboardAndArrivesWithZeroVelocity) {
    engine.step();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->setDestination({5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(agent->pathPending());
    int frames = 0;
    for (; frames < 600; ++frames) {
        engine.step();
        const Vector3 p = agent->transform().position();
        ASSERT_FALSE(p.x > -1.0f && p.x < 1.0f && p.z > -4.0f && p.z < 4.0f) << "walked through the cupboard";
        // Velocity is also zero before the first move, so the pending path and the remaining
        // distance must be checked along with it.
        if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance() &&
            agent->velocity() == Vector3(0.0f)) {
            break;
        }
    }
    ASSERT_LT(frames, 600) << "never arrived";
    // 10 m at 3 m/s take 3.33 s, or 200 frames at 60 per second.
    EXPECT_GT(frames, 200) << "the way round is longer than the 10 m straight line at 3 m/s";
    EXPECT_NEAR(glm::length((agent->transform().position() - Vector3(5.0f, 0.0f, 0.0f)) * Vector3(1, 0, 1)), 0.0f,
                0.05f);
    engine.runFrames(5);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
}

TEST_F(NavMeshAgents, AnAreaMaskKeepsTheAgentOutOfTheKitchen) {
    engine.step();
    // Inverting the kitchen's single bit leaves all other areas allowed, so the agent may use the
    // dining floor only.
    agent->setAreaMask(~mesh.areaMask("Kitchen"));
    ASSERT_TRUE(agent->setDestination({8.0f, 0.0f, 5.0f}));
    for (int i = 0; i < 300; ++i) {
        engine.step();
        // The kitchen begins at x = 6; the extra 0.01 allows for rounding at the border.
        ASSERT_LT(agent->transform().position().x, 6.01f) << "stepped into the kitchen";
    }
    // The goal at x = 8 is outside the mask, so the agent walks to the nearest part it may enter,
    // close to the border, and stops there.
    EXPECT_GT(agent->transform().position().x, 5.0f) << "went as far as the mask lets it";
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
}

TEST_F(NavMeshAgents, WarpMovesTheObjectAndADisabledAgentStandsStill) {
    engine.step();
    ASSERT_TRUE(agent->warp({-6.0f, 0.3f, 6.0f}));
    // The warp was asked for at a height of 0.3, and the object is put down on the mesh surface at
    // about 0.
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.1f);
    EXPECT_FALSE(agent->warp({40.0f, 0.0f, 0.0f})) << "nowhere near the mesh";
    // A failed warp does not leave the agent where it was on the mesh: it is now off it and
    // refuses destinations until a later warp succeeds.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->setDestination({5.0f, 0.0f, 0.0f}));

    agent->warp({-5.0f, 0.0f, 0.0f});
    agent->setDestination({5.0f, 0.0f, 0.0f});
    engine.runFrames(20);
    EXPECT_NE(agent->velocity(), Vector3(0.0f));
    agent->setEnabled(false);
    // Disabling takes effect at once, without a step: the velocity is cleared and the agent leaves
    // the mesh.
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    EXPECT_FALSE(agent->isOnNavMesh());
    const Vector3 stopped = agent->transform().position();
    engine.runFrames(5);
    EXPECT_EQ(agent->transform().position(), stopped);
}

TEST_F(NavMeshAgents, AnObjectMovedByOthersTakesTheAgentAlongToItsDestination) {
    engine.step();
    agent->setDestination({5.0f, 0.0f, 0.0f});
    engine.runFrames(10);
    // Written straight to the transform, past warp(), as another component might do. The agent has
    // to accept the new place and not drag the object back to its own position.
    agent->transform().setPosition({3.0f, 0.0f, -7.0f});
    engine.step();
    // The step may already include a little walking from the new place, so a small distance is
    // allowed.
    EXPECT_LT(glm::length(agent->transform().position() - Vector3(3.0f, 0.0f, -7.0f)), 0.2f);
    // The destination outlives the move; the path to it may be ready or still being worked out
    // again.
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
}

TEST(NavMeshBuilds, OnRequestFromGeometryMadeInCode) {
    Engine engine;
    NavMeshSystem& navigation = NavMeshSystem::of(engine);
    navigation.autoBuild = false;
    addGeometry(engine.scenes().activeScene(), "Floor", {0.0f, -0.05f, 0.0f}, {6.0f, 0.1f, 6.0f}, "Kitchen");
    EXPECT_FALSE(navigation.navMesh().isBuilt());
    ASSERT_TRUE(navigation.build());
    const auto hit = navigation.navMesh().samplePosition({1.0f, 0.0f, 1.0f}, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->area, navigation.navMesh().areaFromName("Kitchen"));
    engine.scenes().activeScene().find("Floor")->setActive(false);
    // A build without active geometry fails and also clears the earlier mesh, so agents are not
    // left with a floor that no longer exists.
    EXPECT_FALSE(navigation.build()) << "no geometry left";
    EXPECT_FALSE(navigation.navMesh().isBuilt());
}

} // namespace
} // namespace engine
