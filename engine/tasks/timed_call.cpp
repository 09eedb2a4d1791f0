#include "engine/tasks/timed_call.h"

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/task.h"

namespace engine {
namespace {

Task<void> runTimedCall(Weak<Component> owner, double seconds, std::function<void()> call, CancellationToken token) {
    co_await delay(seconds, TimeKind::Scaled, token);
    const Component* target = owner.get();
    if (target && !target->destroyRequested()) {
        call();
    }
}

} // namespace

void invokeAfter(Component& owner, double seconds, std::function<void()> call, CancellationToken token) {
    Scheduler::Scope scope(owner.engine().scheduler());
    runTimedCall(Weak<Component>(owner), seconds, std::move(call), std::move(token)).forget();
}

} // namespace engine
