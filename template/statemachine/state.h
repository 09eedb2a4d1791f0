#pragma once

#include "framework/di/type_id.h"

#include <memory>

namespace apptemplate {

class IStateMachine;

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

// A state that takes a model when it is entered.
template <typename TModel>
class IStateWithModel : public virtual IState {
public:
    virtual void SetModel(std::shared_ptr<TModel> model) = 0;
};

// A state that reaches its machine.
class IHaveStateMachine {
public:
    virtual ~IHaveStateMachine() = default;
    virtual IStateMachine* StateMachine() const = 0;
    virtual void SetStateMachine(IStateMachine* machine) = 0;
};

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual IState* CurrentState() const = 0;
    virtual void TransitionTo(framework::di::TypeId type) = 0;

    template <typename T>
    void TransitionTo() {
        TransitionTo(framework::di::typeOf<T>());
    }

    // Sets the model and switches, without the error-level line; nothing happens for an unknown state or one that
    // takes no such model.
    template <typename T, typename TModel>
    void TransitionTo(std::shared_ptr<TModel> model) {
        auto* state = dynamic_cast<IStateWithModel<TModel>*>(Find(framework::di::typeOf<T>()));
        if (!state) {
            return;
        }
        state->SetModel(std::move(model));
        SwitchTo(framework::di::typeOf<T>());
    }

protected:
    virtual IState* Find(framework::di::TypeId type) const = 0;
    virtual void SwitchTo(framework::di::TypeId type) = 0;
};

// Fired on every entry and exit; State is the state entered or left.
struct OnStateEnterSignal {
    IState* State = nullptr;
};
struct OnStateExitSignal {
    IState* State = nullptr;
};

// The base of a state that reaches its machine.
class StateWithMachine : public virtual IState, public IHaveStateMachine {
public:
    IStateMachine* StateMachine() const override { return stateMachine_; }
    void SetStateMachine(IStateMachine* machine) override { stateMachine_ = machine; }

private:
    IStateMachine* stateMachine_ = nullptr; // the machine owns its states
};

} // namespace apptemplate
