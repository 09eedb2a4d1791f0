#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/player/player_control.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/state/gameplay_states.h"
#include "game/shell/state/simple_states.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace game {
namespace {

// The whole game, with the chef of the shipped world and the real rat.
class ChefDeathRoad : public testing::InWorld {
protected:
    // A first launch: the chef stands at its post in the kitchen, waiting for the tutorial.
    ChefDeathRoad() { savedTutorial.clear(); }
    PlayerControl& rat() { return *engine.scenes().findObjectOfType<PlayerControl>(); }
    ChiefBehaviourController& chef() { return *engine.scenes().findObjectOfType<ChiefBehaviourController>(); }
    std::string chefDoing() {
        engine::GameObject* behaviour = chef().CurrentBehaviour();
        return behaviour ? behaviour->name() : "";
    }
};

TEST_F(ChefDeathRoad, TheChefThatCatchesTheRatKillsItAndTheRatRevivesFourSecondsLater) {
    PlayerControl& control = rat();
    const engine::Vector3 spawn = control.SpawnPos->transform().position();
    // In the kitchen, in front of the chef, with nothing between them.
    control.transform().setPosition({2.5f, 0.0f, 11.5f});
    int frames = 0;
    for (; frames < 60 * 3 && chefDoing() != "SpottedRat"; ++frames) {
        engine.step();
    }
    ASSERT_EQ(chefDoing(), "SpottedRat") << "the chef sees the rat within a few scans";
    bool angryWhileChasing = false;
    for (frames = 0; frames < 60 * 12 && !control.IsDead; ++frames) {
        engine.step();
        angryWhileChasing = angryWhileChasing || (chefDoing() == "Chasing" && chef().CurrentVFX.get() != nullptr);
    }
    EXPECT_TRUE(angryWhileChasing) << "the angry cloud over the chef's head";
    ASSERT_TRUE(control.IsDead) << "the chase reaches the rat and strikes; chef: " << chefDoing();
    EXPECT_TRUE(current<PlayerDieState>());
    engine.runSeconds(3.8);
    EXPECT_TRUE(control.IsDead) << "not before 4 s";
    engine.runSeconds(0.4);
    EXPECT_FALSE(control.IsDead);
    EXPECT_LT(glm::length(control.transform().position() - spawn), 0.1f);
    EXPECT_TRUE(current<GamePlayState>());
    engine.runSeconds(1.5);
    EXPECT_EQ(chefDoing(), "Patrol") << "back to work 5.3 s after the strike";
    EXPECT_EQ(chef().CurrentVFX.get(), nullptr);
}

} // namespace
} // namespace game
