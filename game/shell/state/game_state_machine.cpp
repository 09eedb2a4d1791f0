/*
 * Builds the machine from ready-made states and starts it in ChooseModeState.
 */
#include "game/shell/state/game_state_machine.h"

#include "game/shell/state/game_states.h"

namespace game {

GameStateMachine::GameStateMachine(apptemplate::StateList states, std::shared_ptr<framework::SignalBus> signalBus,
                                   std::shared_ptr<framework::ILogService> logService)
    : StateMachine(std::move(states), std::move(signalBus), std::move(logService)) {
    // States that need the machine get it here, before the first transition, because they call
    // TransitionTo on it themselves. The others are passed over.
    for (auto& [type, entry] : TypeToState) {
        if (auto* holder = dynamic_cast<apptemplate::IHaveStateMachine*>(entry.state.get())) {
            holder->SetStateMachine(this);
        }
    }
}

void GameStateMachine::Initialize() { TransitionTo<ChooseModeState>(); }

} // namespace game
