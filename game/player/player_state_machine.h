#pragma once

#include <optional>
#include <string_view>

namespace game {

// One state of the rat: entered, run once a frame while current, and left.
class IPlayerState {
public:
    virtual ~IPlayerState() = default;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    // The state's class name.
    virtual std::string_view Name() const = 0;
};

// A change runs at once, also from inside a state's own Enter or Execute, and also to the state already current
// (its Exit, then its Enter again).
class PlayerStateMachine {
public:
    IPlayerState* currentState = nullptr;

    void ChangeState(IPlayerState* newState);
    void Tick();
    IPlayerState* CurrentState() const { return currentState; }
    std::optional<std::string_view> CurrentStateName() const;
};

} // namespace game
