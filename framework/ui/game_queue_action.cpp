/*
 * Runs a queued action's life cycle: Execute announces it and calls Action at once or after the
 * delay, and Complete notifies listeners before Dispose drops them.
 */
#include "framework/ui/game_queue_action.h"

#include "engine/tasks/awaitables.h"

namespace framework {

void BaseQueueAction::Execute() {
    OnExecute.raise(*this);
    // Set before Action, which may complete synchronously and reset the flag through Dispose.
    isExecuting = true;
    if (delay > 0.0f) {
        StartAfterDelay().forget();
    } else {
        Action();
    }
}

engine::Task<void> BaseQueueAction::StartAfterDelay() {
    // Keeps the action alive across the wait, even if its queue lets go of it.
    auto self = shared_from_this();
    co_await engine::delay(delay, engine::TimeKind::Unscaled);
    Action();
}

void BaseQueueAction::Complete() {
    OnComplete.raise(*this);
    Dispose();
}

void BaseQueueAction::Dispose() {
    isExecuting = false;
    OnExecute.clear();
    OnStart.clear();
    OnComplete.clear();
}

} // namespace framework
