/*
 * Follows the dog through its behaviours in the built world: the idle round near its house, the
 * chase of a rat it sees, and the look at a landed item. The tests steer it only from outside, by
 * moving the rat, setting a target or raising an alert, and then let time run until the expected
 * behaviour is current. Time limits come from the dog's own config plus some slack, so tuning the
 * config does not break them.
 */
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/graphic.h"
#include "game/npc/dog/dog_behaviour_controller.h"
#include "game/npc/dog/dog_behaviours.h"
#include "game/world/npc_world.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

using testing::NpcWorld;

class Dog : public NpcWorld {
protected:
    DogBehaviourController& dog() const { return *object("Dog").getComponent<DogBehaviourController>(); }
    // The current behaviour is a game object, told apart by the component it carries. With no
    // current behaviour the answer is false.
    template <typename B>
    bool doing() const {
        const engine::GameObject* current = dog().CurrentBehaviour();
        return current && current->getComponent<B>();
    }
    float fromHouse() const {
        return glm::length(dog().transform().position() - dog().dogHouseTransform->transform().position());
    }
    // The rat a few metres in front of the dog's eyes.
    void ratInFrontOfDog(float metres) {
        // Uses the dog's facing at the moment of the call. A dog at (1, 0, 2) facing +z, with 3
        // metres asked for, puts the rat at (1, 0, 5); the rat does not follow if the dog turns
        // later.
        const engine::Transform& d = dog().transform();
        moveRat(d.position() + d.forward() * metres);
    }
};

TEST_F(Dog, WandersNearItsHouseThenSitsSleepsAndPatrols) {
    EXPECT_TRUE(doing<DogMoveAroundBehaviour>());
    const DogDataConfig& tuning = dog().dogDataConfig;
    // Each stage is asserted because the next one is reached from it; going on after a miss would
    // only add misleading failures.
    ASSERT_TRUE(waitFor(tuning.IdleTime + 1.0, [&] { return doing<DogSitBehaviour>(); }));
    engine.runSeconds(0.5);
    EXPECT_EQ(dog().behaviourTextTrenDau->text, "Sit");
    ASSERT_TRUE(waitFor(tuning.StartSittingTime + 15.0, [&] { return doing<DogSleepBehaviour>(); }));
    EXPECT_LT(fromHouse(), 1.5f);
    ASSERT_TRUE(waitFor(tuning.StartSleepingTime + 15.0, [&] { return doing<DogPatrolBehaviour>(); }));
    EXPECT_TRUE(waitFor(tuning.PatrolTime + 3.0, [&] { return log.contains(engine::LogLevel::Info, "Dog is observing"); }));
    wait(10.0);
    EXPECT_TRUE(doing<DogPatrolBehaviour>()) << "the patrol never ends by itself";
}

TEST_F(Dog, ChasesTheRatItSeesTiresIgnoringItAndWalksHomeToStartAgain) {
    ratInFrontOfDog(3.0f);
    ASSERT_TRUE(waitFor(1.0, [&] { return doing<DogChaseBehaviour>(); })) << "does not see the rat in front of it";
    EXPECT_EQ(dog().target(), world.rat);
    const DogDataConfig& tuning = dog().dogDataConfig;
    // Stops a second short of the limit. The 1.5 s wait further down then ends half a second past
    // it, so a chase restarted by each new sighting would still be running there and fail the
    // tired check.
    wait(tuning.ChaseStopTime - 1.0);
    EXPECT_TRUE(doing<DogChaseBehaviour>()) << "seeing the rat again does not restart the chase";
    const engine::Vector3 d = dog().transform().position();
    const engine::Vector3 r = world.rat->transform().position();
    // Height is left out, so only the distance along the floor counts.
    EXPECT_LT(glm::length(engine::Vector3{d.x - r.x, 0.0f, d.z - r.z}), tuning.ChaseStopDistance + 0.5f)
        << "stops beside the rat";
    wait(1.5);
    ASSERT_TRUE(doing<DogTiredBehaviour>()) << dog().CurrentBehaviour()->name();
    EXPECT_TRUE(dog().blockSwitchBehaviour);
    dog().SetTarget(world.rat);
    engine.runFrames(2);
    EXPECT_TRUE(doing<DogTiredBehaviour>()) << "sight is ignored while it rests";
    // Moved while the dog still rests, so that no rat is in view when the block on switching
    // lifts.
    moveRat({14.0f, 0.1f, -8.0f}); // out of its sight
    ASSERT_TRUE(waitFor(tuning.TiredTime + 1.0, [&] { return doing<DogGoBackBehaviour>(); }));
    EXPECT_FALSE(dog().blockSwitchBehaviour);
    EXPECT_TRUE(waitFor(30.0, [&] { return doing<DogMoveAroundBehaviour>(); })) << "never got home";
    EXPECT_LT(fromHouse(), 1.5f);
}

TEST_F(Dog, LooksAtWhereAThrownItemLandedAndThenGoesHome) {
    engine::GameObject& spot = env->createObject("LandingSpot");
    // Three metres out is beyond the 1.5 m that counts as home in the other tests, so the dog has
    // a real way to go.
    spot.transform().setPosition(dog().dogHouseTransform->transform().position() + engine::Vector3{3.0f, 0.0f, 0.0f});
    dog().Alert(spot.transform());
    engine.runFrames(2);
    ASSERT_TRUE(doing<DogAlertBehaviour>());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Enter AlertBehaviour"));
    ASSERT_TRUE(waitFor(20.0, [&] { return doing<DogGoBackBehaviour>(); })) << "stays at the alert spot for ever";
    EXPECT_TRUE(waitFor(30.0, [&] { return doing<DogMoveAroundBehaviour>(); }));
}

} // namespace
} // namespace game
