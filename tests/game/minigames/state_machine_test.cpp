/*
 * Checks the order in which a state machine runs its enter, per-frame and exit actions by letting
 * each append a mark to one string.
 */
#include "game/world/state_machine.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

enum class ChaseState { Idle, Patrol };

TEST(DelegateStateMachine, ChangingStateRunsTheOldExitThenTheNewEnterAndKeepsThePreviousState) {
    StateMachine<ChaseState> machine;
    std::string steps;
    // The marks are + for enter, a dot for the per-frame action and - for exit, so the string
    // expected below shows Idle's exit before Patrol's enter.
    machine.AddState(ChaseState::Idle, {[&] { steps += "I+"; }, [&] { steps += "I."; }, [&] { steps += "I-"; }});
    machine.AddState(ChaseState::Patrol, {[&] { steps += "P+"; }, nullptr, [&] { steps += "P-"; }});
    EXPECT_FALSE(machine.IsState(ChaseState::Idle)) << "no state before the first change";
    machine.ChangeState(ChaseState::Idle);
    machine.Update();
    machine.ChangeState(ChaseState::Patrol);
    machine.Update(); // no per-frame action
    EXPECT_EQ(steps, "I+I.I-P+");
    EXPECT_TRUE(machine.IsState(ChaseState::Patrol));
    EXPECT_TRUE(machine.IsP_State(ChaseState::Idle));
    EXPECT_FALSE(machine.IsP_State(ChaseState::Patrol));
}

} // namespace
} // namespace game
