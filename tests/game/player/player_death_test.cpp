#include "engine/physics/collider.h"
#include "game/player/player_control.h"
#include "game/player/player_movement_controller.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/state/simple_states.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The death road of the whole game: the die state's signals reach the rat in the world scene "Env".
class PlayerDeath : public testing::InWorld {
protected:
    PlayerControl& rat() { return *engine.scenes().findObjectOfType<PlayerControl>(); }
};

TEST_F(PlayerDeath, TheRatDiesAndRevivesAtItsSpawnPointAfterFourSecondsOfGameTime) {
    ASSERT_NE(engine.scenes().findObjectOfType<PlayerControl>(), nullptr);
    PlayerControl& control = rat();
    engine.runSeconds(0.5);
    control.transform().setPosition({3.0f, 0.0f, -2.0f});
    engine.runSeconds(0.5);
    const engine::Vector3 spawn = control.SpawnPos->transform().position();
    ASSERT_GT(glm::length(control.transform().position() - spawn), 2.0f);

    transition<PlayerDieState>();
    EXPECT_TRUE(control.IsDead);
    EXPECT_FALSE(control.movement().canControl);
    EXPECT_FALSE(control.movement().canMove);
    EXPECT_FALSE(control.playerCollider->enabled());
    EXPECT_EQ(*control.StateMachine->CurrentStateName(), "IdleState");

    engine.runSeconds(3.8);
    EXPECT_TRUE(control.IsDead) << "not before 4 s";
    engine.runSeconds(0.4);
    EXPECT_FALSE(control.IsDead);
    EXPECT_LT(glm::length(control.transform().position() - spawn), 0.1f);
    EXPECT_TRUE(control.movement().canControl);
    EXPECT_TRUE(control.movement().canMove);
    EXPECT_TRUE(control.playerCollider->enabled());
}

TEST_F(PlayerDeath, TheRatAnnouncesItselfToTheWorld) {
    // The world's scope filled the rat: its bus is the world's and its facade the main scope's.
    PlayerControl& control = rat();
    ASSERT_NE(control.signalBus, nullptr);
    ASSERT_NE(control.localDataHandleService, nullptr);
    EXPECT_EQ(control.localDataHandleService,
              engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<LocalDataHandleService>());
}

} // namespace
} // namespace game
