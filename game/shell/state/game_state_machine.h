#pragma once

#include "framework/di/container.h"
#include "template/statemachine/state_machine.h"

namespace game {

// The game's top-level flow: home screen, play in the world, the rat's death. Its first transition happens while
// the main scope is being built.
class GameStateMachine : public apptemplate::StateMachine,
                         public framework::di::IBuildInitializable,
                         public framework::di::IDisposable {
public:
    GameStateMachine(apptemplate::StateList states, std::shared_ptr<framework::SignalBus> signalBus,
                     std::shared_ptr<framework::ILogService> logService);

    void Initialize() override;
    // Ends with the main scope.
    void Dispose() override { ReleaseStates(); }
};

namespace GameStateMachineInstall {
// Registers the machine; its states are made through the resolving scope when it is first resolved.
void Install(framework::di::ContainerBuilder& builder);
} // namespace GameStateMachineInstall

} // namespace game
