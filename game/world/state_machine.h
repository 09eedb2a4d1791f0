#pragma once

#include <functional>
#include <map>

namespace game {

// A small state machine of delegates: per state an enter, a per-frame and an exit action. Changing state runs
// the old state's exit, then the new one's enter; changing to the current state runs both again.
template <typename TState>
class StateMachine {
public:
    struct Actions {
        std::function<void()> enter;
        std::function<void()> update;
        std::function<void()> exit;
    };

    void AddState(TState state, Actions actions) { states_[state] = std::move(actions); }

    void ChangeState(TState state) {
        if (started_) {
            run(states_[current_].exit);
            previous_ = current_;
            hasPrevious_ = true;
        }
        current_ = state;
        started_ = true;
        run(states_[current_].enter);
    }

    void Update() {
        if (started_) {
            run(states_[current_].update);
        }
    }

    TState CurrentState() const { return current_; }
    bool HasState() const { return started_; }
    // Whether the state is the current one, or the one before it.
    bool IsState(TState state) const { return started_ && current_ == state; }
    bool IsP_State(TState state) const { return hasPrevious_ && previous_ == state; }

private:
    static void run(const std::function<void()>& action) {
        if (action) {
            action();
        }
    }

    std::map<TState, Actions> states_;
    TState current_{};
    TState previous_{};
    bool started_ = false;
    bool hasPrevious_ = false;
};

} // namespace game
