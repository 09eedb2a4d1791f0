#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

// Keeps the callable (a lambda and its captures) alive as long as the coroutine it made runs.
template <typename Routine>
Task<void> runOwnedRoutine(Routine routine, CancellationToken token) {
    auto running = std::invoke(routine, token);
    co_await std::move(running);
}

} // namespace detail

// Starts a routine that belongs to a component: routine(token) runs at once, with the engine's scheduler
// current, and gets the component's lifetime token, which is cancelled when the component is disabled or
// destroyed. Give that token to every wait: the routine then ends inside that disable or destroy (while the
// component still exists) with OperationCanceled, a normal end. Any other exception is logged. Returns false,
// starting nothing, when the component is not active and enabled.
//     startRoutine(*this, [this](CancellationToken token) -> Task<> { co_await delay(1.0, token); ... });
template <typename Routine>
bool startRoutine(Component& owner, Routine&& routine) {
    if (!owner.isActiveAndEnabled()) {
        log::warning("a routine cannot start on a component that is not active and enabled");
        return false;
    }
    Scheduler::Scope scope(owner.engine().scheduler());
    detail::runOwnedRoutine(std::decay_t<Routine>(std::forward<Routine>(routine)), owner.lifetimeToken()).forget();
    return true;
}

} // namespace engine
