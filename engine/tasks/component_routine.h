#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

// Keeps the callable (a lambda and its captures) alive as long as the coroutine it made runs, and marks the
// routine ended when the coroutine is done.
template <typename Routine>
Task<void> runOwnedRoutine(Routine routine, std::shared_ptr<RoutineState> state) {
    const RoutineRunningFlag flag(state);
    auto running = std::invoke(routine, state->source.token());
    co_await std::move(running);
}

template <typename Routine>
RoutineHandle launchRoutine(Scheduler& scheduler, Routine&& routine, CancellationSource source) {
    auto state = std::make_shared<RoutineState>();
    state->source = std::move(source);
    Scheduler::Scope scope(scheduler);
    runOwnedRoutine(std::decay_t<Routine>(std::forward<Routine>(routine)), state).forget();
    return RoutineHandle(std::move(state));
}

} // namespace detail

// Starts a routine that belongs to a component: routine(token) runs at once, with the engine's scheduler
// current. Its token is the routine's own, linked to the component's lifetime token (and to `parent` when one
// is given): it is cancelled by the handle's stop(), when the component is disabled or destroyed, by
// Component::stopRoutines(), or with the parent. Give that token to every wait: the routine then ends inside
// that call (while the component still exists) with OperationCanceled, a normal end. Any other exception is
// logged. Returns an empty handle, starting nothing, when the component is not active and enabled.
//     fuse = startRoutine(*this, [this](CancellationToken token) -> Task<> { co_await delay(1.0, token); ... });
//     ... fuse.stop();
template <typename Routine>
RoutineHandle startRoutine(Component& owner, Routine&& routine, const CancellationToken& parent = {}) {
    if (!owner.isActiveAndEnabled()) {
        log::warning("a routine cannot start on a component that is not active and enabled");
        return {};
    }
    return detail::launchRoutine(owner.engine().scheduler(), std::forward<Routine>(routine),
                                 CancellationSource({owner.lifetimeToken(), parent}));
}

// Starts a routine that belongs to no component (a service's): it ends on its handle's stop() or with `parent`.
// Keep the handle and stop it when the owner goes (a service in its disposal).
template <typename Routine>
RoutineHandle startRoutine(Scheduler& scheduler, Routine&& routine, const CancellationToken& parent = {}) {
    return detail::launchRoutine(scheduler, std::forward<Routine>(routine), CancellationSource(parent));
}

} // namespace engine
