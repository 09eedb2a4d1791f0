/*
 * Ties a container's life to a component: built on waking, driven by the engine's frame phases,
 * disposed of at the end. The build has to come before the hooks are connected, because they use
 * container_ without testing it. Until the start hook sets started_, the tick hooks do nothing.
 */
#include "framework/di/lifetime_scope.h"

#include "engine/core/engine.h"

#include <stdexcept>

namespace framework::di {

LifetimeScope::~LifetimeScope() {
    dispose();
}

Scope& LifetimeScope::Container() const {
    if (!container_) {
        throw std::logic_error("The scope has no container");
    }
    return *container_;
}

void LifetimeScope::awake() {
    build();
    connectFrame();
}

void LifetimeScope::onDestroy() {
    dispose();
}

void LifetimeScope::build() {
    LifetimeScope* parent = Parent();
    auto install = [this](ContainerBuilder& builder) { Configure(builder); };
    if (parent) {
        // Container() throws when the parent is not built, which leaves this scope unbuilt and
        // without hooks.
        container_ = parent->Container().CreateChild(install);
    } else {
        container_ = Scope::CreateRoot(install);
    }
}

void LifetimeScope::connectFrame() {
    auto& frame = engine();
    start_ = frame.addPhaseHook(engine::FramePhase::Input, [this] {
        // Disconnecting before Start makes the hook run once, even if Start throws.
        start_.disconnect();
        started_ = true;
        container_->Start();
    });
    fixedTick_ = frame.addPhaseHook(engine::FramePhase::FixedUpdate, [this] {
        if (started_) {
            container_->FixedTick();
        }
    });
    tick_ = frame.addPhaseHook(engine::FramePhase::Update, [this] {
        if (started_) {
            container_->Tick();
            container_->PostTick();
        }
    });
    lateTick_ = frame.addPhaseHook(engine::FramePhase::LateUpdate, [this] {
        if (started_) {
            container_->LateTick();
        }
    });
}

void LifetimeScope::dispose() {
    start_.disconnect();
    fixedTick_.disconnect();
    tick_.disconnect();
    lateTick_.disconnect();
    // Moving the pointer out makes IsBuilt false before Dispose runs, and a second call, as from
    // the destructor after onDestroy, finds nothing left to dispose of.
    if (auto container = std::move(container_)) {
        container->Dispose();
    }
}

} // namespace framework::di
