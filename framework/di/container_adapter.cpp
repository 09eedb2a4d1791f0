/*
 * Collects one scope's services by lifecycle interface at construction, then forwards each start,
 * frame or dispose call it receives to the matching list.
 */
#include "framework/di/container_adapter.h"

namespace framework {

// Resolving creates the services not yet made, initializables first. The scope pointer is needed
// only here and isn't kept; the lists hold the services.
ContainerAdapter::ContainerAdapter(std::shared_ptr<di::Scope> scope)
    : initializables_(scope->ResolveOwn<IInitializable>()), tickables_(scope->ResolveOwn<framework::ITickable>()),
      lateTickables_(scope->ResolveOwn<framework::ILateTickable>()),
      fixedTickables_(scope->ResolveOwn<framework::IFixedTickable>()),
      lateDisposables_(scope->ResolveOwn<ILateDisposable>()) {}

void ContainerAdapter::Start() {
    for (const auto& s : initializables_) {
        s->Initialize();
    }
}

void ContainerAdapter::Tick() {
    for (const auto& s : tickables_) {
        s->Tick();
    }
}

void ContainerAdapter::LateTick() {
    for (const auto& s : lateTickables_) {
        s->LateTick();
    }
}

void ContainerAdapter::FixedTick() {
    for (const auto& s : fixedTickables_) {
        s->FixedTick();
    }
}

void ContainerAdapter::Dispose() {
    for (const auto& s : lateDisposables_) {
        s->LateDispose();
    }
}

} // namespace framework
