#pragma once

#include <functional>
#include <utility>

namespace game {

// A countdown its owner drives once a frame with the frame's scaled delta time: the done action runs once, on
// the frame the time runs out. A countdown started with no positive time never runs it.
class CounterTime {
public:
    std::function<void()> doneAction;
    float time = 0.0f;

    bool IsRunning() const { return time > 0.0f; }
    void Start(std::function<void()> action, float seconds) {
        doneAction = std::move(action);
        time = seconds;
    }
    void SetTimer(float seconds) { time = seconds; }
    void Execute(float deltaTime) {
        if (time <= 0.0f) {
            return;
        }
        time -= deltaTime;
        if (time <= 0.0f && doneAction) {
            // A done action may start the countdown again with a new action: run a copy, so the one running is
            // not destroyed under it.
            const std::function<void()> action = doneAction;
            action();
        }
    }
    // Runs the done action now, leaving the time as it is.
    void Exit() {
        if (doneAction) {
            const std::function<void()> action = doneAction;
            action();
        }
    }
    void Cancel() {
        doneAction = nullptr;
        time = -1.0f;
    }
};

} // namespace game
