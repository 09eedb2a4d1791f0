/*
 * Checks how the navigation mesh follows geometry that appears, moves or leaves after a scene was
 * loaded. Enabling or disabling an object with NavMeshGeometry marks the mesh as changed, and
 * asking for it through navMesh() or stepping the engine brings it up to date. Area numbers and
 * agents have to survive these rebuilds. With autoBuild off, nothing is built until build() is
 * called.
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

GameObject& addFloor(Scene& scene, const char* name, Vector3 position, Vector3 size, const char* area,
                     GameObject* parent = nullptr) {
    // With a parent, the object is created through the engine as its child, so switching the
    // parent on or off takes the floor along.
    GameObject& object = parent ? scene.engine().createObject(name, parent) : scene.createObject(name);
    object.transform().setPosition(position);
    auto& geometry = object.addComponent<NavMeshGeometry>();
    geometry.setBox({0.0f, 0.0f, 0.0f}, size);
    geometry.setArea(area);
    return object;
}

// The restaurant's scene with a kitchen, and, 40 m away and inactive (as a pooled copy waits), a mini-game stage
// with its own floor, a "Food Chase" strip and a runner standing on it.
class LateGeometry : public ::testing::Test {
protected:
    LateGeometry() {
        engine.scenes().registerScene("Env", [this](Scene& scene) {
            addFloor(scene, "Floor", {0.0f, -0.05f, 0.0f}, {12.0f, 0.1f, 12.0f}, "Walkable");
            addFloor(scene, "Kitchen", {9.0f, -0.05f, 0.0f}, {6.0f, 0.1f, 12.0f}, "Kitchen");
            GameObject& stage = scene.createObject("Stage");
            // Switched off before its children are added, so neither their geometry nor the runner
            // becomes active while the scene loads.
            stage.setActive(false);
            addFloor(scene, "StageFloor", {40.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "Walkable", &stage);
            addFloor(scene, "Track", {40.0f, -0.05f, 7.0f}, {8.0f, 0.1f, 6.0f}, "Food Chase", &stage);
            GameObject& runner = scene.engine().createObject("Runner", &stage);
            runner.transform().setPosition({40.0f, 0.0f, 6.0f});
            runner.addComponent<NavMeshAgent>();
            this->stage = &stage;
        });
        engine.scenes().loadScene("Env", LoadSceneMode::Additive);
    }

    Engine engine;
    // Declared after engine because its initialiser uses it. Both are ready before the constructor
    // body runs, so the navigation system already exists when the scene is loaded.
    NavMeshSystem& navigation = NavMeshSystem::of(engine);
    GameObject* stage = nullptr;
};

TEST_F(LateGeometry, AStageSpawnedAfterTheLoadIsOnTheMeshBeforeItsAgentsMove) {
    ASSERT_TRUE(navigation.navMesh().isBuilt());
    EXPECT_FALSE(navigation.navMesh().samplePosition({40.0f, 0.0f, 0.0f}, 1.0f)) << "the stage is not out yet";
    engine.step();

    stage->setActive(true);
    // Asked in the same frame, as a stage's start-up would ask.
    NavMesh& mesh = navigation.navMesh();
    const int foodChase = mesh.areaFromName("Food Chase");
    // Names added by geometry are numbered from 2, after the two built-in areas. An unknown name
    // gives -1, which must be caught here because shifting by it below would be undefined.
    ASSERT_GE(foodChase, 2);
    // The 10 m reach also covers the stage's plain floor, which ends at z = 4 where the strip
    // begins, so only the mask keeps the result on the strip.
    const auto onTrack = mesh.samplePosition({41.0f, 0.0f, 8.0f}, 10.0f, 1 << foodChase);
    ASSERT_TRUE(onTrack);
    EXPECT_EQ(onTrack->area, foodChase);
    EXPECT_GT(onTrack->position.z, 4.0f) << "the sample keeps to the Food Chase strip";

    NavMeshAgent* runner = stage->findChild("Runner")->getComponent<NavMeshAgent>();
    // The runner was enabled together with the floor under it and must be on the mesh already,
    // with no engine step in between.
    ASSERT_TRUE(runner->isOnNavMesh());
    ASSERT_TRUE(runner->setDestination({43.0f, 0.0f, 8.0f}));
    engine.runFrames(240);
    EXPECT_LT(glm::length((runner->transform().position() - Vector3(43.0f, 0.0f, 8.0f)) * Vector3(1, 0, 1)), 0.1f);
}

TEST_F(LateGeometry, AreaIndicesOutliveTheGeometryThatNamedThem) {
    const int kitchen = navigation.navMesh().areaFromName("Kitchen");
    stage->setActive(true);
    const int foodChase = navigation.navMesh().areaFromName("Food Chase");
    stage->setActive(false);
    NavMesh& mesh = navigation.navMesh();
    // The area keeps its number although no active geometry uses it any more. Callers store masks
    // such as 1 << foodChase, and these would silently select another area if numbers were handed
    // out anew.
    EXPECT_EQ(mesh.areaFromName("Food Chase"), foodChase) << "a mask taken earlier still means the same area";
    EXPECT_EQ(mesh.areaFromName("Kitchen"), kitchen);
    EXPECT_FALSE(mesh.samplePosition({40.0f, 0.0f, 7.0f}, 1.0f)) << "the recycled stage left the mesh";
    EXPECT_TRUE(mesh.samplePosition({9.0f, 0.0f, 0.0f}, 1.0f, 1 << kitchen));
}

TEST_F(LateGeometry, AnAgentThatCameBeforeItsFloorStepsOnOnceTheFloorArrives) {
    GameObject& early = engine.scenes().getSceneByName("Env")->createObject("Early");
    early.transform().setPosition({40.0f, 0.0f, -2.0f});
    auto& agent = early.addComponent<NavMeshAgent>();
    engine.step();
    // The agent stands at x = 40 while the active floors end at x = 12, so there is nothing near
    // it to stand on yet.
    EXPECT_FALSE(agent.isOnNavMesh());
    stage->setActive(true);
    engine.step();
    // No warp is needed: the agent finds the new floor by itself during the step.
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(LateGeometry, AStagePlacedAfterItWasEnabledEntersTheMeshWhereItEndedUp) {
    engine.step();
    stage->setActive(true); // the runner asks for the mesh as it is enabled, before the stage is placed
    // Proves that the mesh was built with the stage at its old place, so the checks after the move
    // cannot pass just because no build had happened yet.
    ASSERT_TRUE(navigation.navMesh().samplePosition({40.0f, 0.0f, 0.0f}, 0.5f));
    stage->transform().setPosition({0.0f, 0.0f, 30.0f}); // everything under it moves 30 m along z
    engine.step();
    NavMesh& mesh = navigation.navMesh();
    EXPECT_FALSE(mesh.samplePosition({40.0f, 0.0f, 0.0f}, 0.5f));
    EXPECT_TRUE(mesh.samplePosition({40.0f, 0.0f, 30.0f}, 0.5f));
    engine.step();
    NavMeshAgent* runner = stage->findChild("Runner")->getComponent<NavMeshAgent>();
    EXPECT_TRUE(runner->isOnNavMesh());
    // The runner was at z = 6 and moved 30 m with its parent, which makes 36. It must stay there
    // and not be pulled back to its old place on the mesh.
    EXPECT_NEAR(runner->transform().position().z, 36.0f, 0.1f);
}

TEST(NavMeshChanges, ASceneWhoseAgentAskedForTheMeshWhileItWasEnabledIsBuiltOnce) {
    Engine engine;
    NavMeshAgent* walker = nullptr;
    // The walker comes first in the scene, so it enables (and asks for the mesh) before the floors do.
    engine.scenes().registerScene("Env", [&walker](Scene& scene) {
        GameObject& object = scene.createObject("Walker");
        object.transform().setPosition({5.0f, 0.0f, 0.0f});
        // At x = 5 the walker is beyond Floor, which ends at x = 4, and stands on Hall alone,
        // which spans 4 to 8. It can only be on the mesh if the build it triggers includes
        // geometry created after it.
        walker = &object.addComponent<NavMeshAgent>();
        addFloor(scene, "Floor", {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "Walkable");
        addFloor(scene, "Hall", {6.0f, -0.05f, 0.0f}, {4.0f, 0.1f, 4.0f}, "Walkable");
    });
    // The navigation system is first used by the walker, while its scene is being enabled, as in the game.
    engine.scenes().loadScene("Env", LoadSceneMode::Additive);
    NavMeshSystem& navigation = NavMeshSystem::of(engine);
    ASSERT_TRUE(navigation.navMesh().isBuilt());
    EXPECT_EQ(navigation.buildCount(), 1u) << "the load adds nothing the walker's build did not already hold";
    EXPECT_TRUE(walker->isOnNavMesh()) << "its mesh held the floors after it";
    EXPECT_TRUE(navigation.navMesh().samplePosition({7.5f, 0.0f, 0.0f}, 0.3f)) << "and the last of them";
    engine.runFrames(3);
    // Frames in which no geometry changes must not cause another build.
    EXPECT_EQ(navigation.buildCount(), 1u);

    engine.scenes().registerScene("Empty", [](Scene& scene) { scene.createObject("Nothing"); });
    engine.scenes().loadScene("Empty", LoadSceneMode::Additive);
    EXPECT_EQ(navigation.buildCount(), 1u) << "a scene without geometry leaves the mesh as it is";
}

TEST(NavMeshChanges, WithoutAutoBuildTheMeshWaitsForBuild) {
    Engine engine;
    NavMeshSystem& navigation = NavMeshSystem::of(engine);
    navigation.autoBuild = false;
    addFloor(engine.scenes().activeScene(), "Floor", {0.0f, -0.05f, 0.0f}, {6.0f, 0.1f, 6.0f}, "Walkable");
    // The new geometry is noted, yet asking for the mesh on the next line builds nothing; only
    // build() does so, and it clears the mark.
    EXPECT_TRUE(navigation.changed());
    EXPECT_FALSE(navigation.navMesh().isBuilt());
    navigation.build();
    EXPECT_FALSE(navigation.changed());
    EXPECT_TRUE(navigation.navMesh().isBuilt());
}

} // namespace
} // namespace engine
