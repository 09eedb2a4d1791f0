#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/routine_handle.h"

#include <functional>

namespace engine {

class Component;

// Calls `call` once `seconds` of scaled game time have passed (so not while the time scale is 0), unless the
// owner is destroyed first, the token is cancelled or the returned handle is stopped. Unlike a routine it goes on
// while the owner is disabled or inactive: a delayed call asked for once happens once. An exception from the
// call is logged.
RoutineHandle invokeAfter(Component& owner, double seconds, std::function<void()> call, CancellationToken token = {});

} // namespace engine
