/*
 * Waits out the delay in a coroutine that holds the owner weakly, then makes the call if the owner
 * is still there.
 */
#include "engine/tasks/timed_call.h"

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tasks/task.h"

namespace engine {
namespace {

// Parameters are taken by value, so the coroutine's frame holds its own copies across the wait.
Task<void> runTimedCall(Weak<Component> owner, double seconds, std::function<void()> call, CancellationToken token) {
    co_await delay(seconds, TimeKind::Scaled, token);
    const Component* target = owner.get();
    // The owner may be gone, or still exist with its destruction already requested; either way the
    // call is dropped.
    if (target && !target->destroyRequested()) {
        call();
    }
}

} // namespace

RoutineHandle invokeAfter(Component& owner, double seconds, std::function<void()> call, CancellationToken token) {
    auto routine = [target = Weak<Component>(owner), seconds, call = std::move(call)](CancellationToken own) {
        return runTimedCall(target, seconds, call, std::move(own));
    };
    return startRoutine(owner.engine().scheduler(), routine, token);
}

} // namespace engine
