/*
 * Holds one borrowed state pointer, which may be null: then Tick does nothing and there is no
 * name.
 */
#include "game/player/player_state_machine.h"

namespace game {

void PlayerStateMachine::ChangeState(IPlayerState* newState) {
    if (currentState) {
        currentState->Exit();
    }
    // Set before Enter runs, so a ChangeState made inside Enter leaves the newer state current.
    currentState = newState;
    if (currentState) {
        currentState->Enter();
    }
}

void PlayerStateMachine::Tick() {
    if (currentState) {
        currentState->Execute();
    }
}

std::optional<std::string_view> PlayerStateMachine::CurrentStateName() const {
    if (!currentState) {
        return std::nullopt;
    }
    return currentState->Name();
}

} // namespace game
