/*
 * Holds the states in a map by class and moves between them in a fixed order: leave the old one,
 * announce it, change the current state, announce the new one, enter it. Both public ways to
 * switch end in SwitchTo, which expects a known class. Tick reaches only the current state.
 */
#include "template/statemachine/state_machine.h"

#include "engine/log/log.h"

namespace apptemplate {

StateMachine::StateMachine(StateList states, std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::ILogService> logService)
    : signalBus_(std::move(signalBus)), logService_(std::move(logService)) {
    for (auto& entry : states) {
        // emplace keeps the first entry for a class, so a later duplicate is dropped.
        TypeToState.emplace(entry.type, std::move(entry));
    }
}

IState* StateMachine::Find(framework::di::TypeId type) const {
    const auto it = TypeToState.find(type);
    return it == TypeToState.end() ? nullptr : it->second.state.get();
}

void StateMachine::TransitionTo(framework::di::TypeId type) {
    const auto it = TypeToState.find(type);
    if (it == TypeToState.end()) {
        return;
    }
    engine::log::error(std::string(type->fullName));
    SwitchTo(type);
}

void StateMachine::SwitchTo(framework::di::TypeId type) {
    // at() throws for an unknown class, so callers look the class up first.
    const StateEntry& next = TypeToState.at(type);
    // Asking for the current state runs neither Exit nor Enter, even if the model overload has
    // just given it a new model.
    if (next.state == currentState_) {
        return;
    }
    if (currentState_) {
        currentState_->Exit();
        signalBus_->Fire(OnStateExitSignal{currentState_.get()});
        logService_->Log("Exit " + std::string(currentType_->shortName) + " State!!!");
    }
    // Changed before the enter signal and Enter, so both see the new state through CurrentState;
    // during Exit and its signal the old one is still current.
    currentState_ = next.state;
    currentType_ = next.type;
    signalBus_->Fire(OnStateEnterSignal{currentState_.get()});
    logService_->Log("Enter " + std::string(currentType_->shortName) + " State!!!");
    currentState_->Enter();
}

// Drops the current state without Exit or an exit signal. Afterwards every class is unknown, so
// transitions do nothing.
void StateMachine::ReleaseStates() {
    currentState_.reset();
    currentType_ = nullptr;
    TypeToState.clear();
}

void StateMachine::Tick() {
    // The cast yields null both before the first transition and for a state that is not tickable.
    if (auto* tickable = dynamic_cast<framework::ITickable*>(currentState_.get())) {
        tickable->Tick();
    }
}

} // namespace apptemplate
