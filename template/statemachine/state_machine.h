#pragma once

#include "framework/app/log_service.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "template/statemachine/state.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace apptemplate {

// One state object with the class it was made from.
struct StateEntry {
    framework::di::TypeId type = nullptr;
    std::shared_ptr<IState> state;
};
using StateList = std::vector<StateEntry>;

// Keeps one instance of every state, switches between them by class, announces every exit and entry and logs
// each change. Entry and exit steps that wait are not awaited: the switch is done when they start.
class StateMachine : public IStateMachine, public framework::ITickable {
public:
    StateMachine(StateList states, std::shared_ptr<framework::SignalBus> signalBus,
                 std::shared_ptr<framework::ILogService> logService);

    IState* CurrentState() const override { return currentState_.get(); }
    using IStateMachine::TransitionTo;
    void TransitionTo(framework::di::TypeId type) override;
    void Tick() override;

protected:
    IState* Find(framework::di::TypeId type) const override;
    // Lets the states go: they hold services that hold the machine's screens, which hold the machine.
    void ReleaseStates();
    void SwitchTo(framework::di::TypeId type) override;

    std::map<framework::di::TypeId, StateEntry> TypeToState;

private:
    std::shared_ptr<IState> currentState_;
    framework::di::TypeId currentType_ = nullptr;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::ILogService> logService_;
};

} // namespace apptemplate
