#include "framework/di/scene_scope.h"

#include "engine/core/engine.h"
#include "framework/di/di_extensions.h"

#include <stdexcept>

namespace framework {

SceneScope::~SceneScope() {
    dispose();
}

di::Scope& SceneScope::Container() const {
    if (!container_) {
        throw std::logic_error("The scene scope has no container");
    }
    return *container_;
}

void SceneScope::awake() {
    build();
    connectFrame();
}

void SceneScope::onDestroy() {
    dispose();
}

void SceneScope::build() {
    SceneScope* parent = Parent();
    auto install = [this](di::ContainerBuilder& builder) { Configure(builder); };
    if (parent) {
        container_ = parent->Container().CreateChild(install);
    } else {
        container_ = di::Scope::CreateRoot(install);
    }
    DIExtensions::Track(*this);
}

void SceneScope::connectFrame() {
    auto& frame = engine();
    start_ = frame.addPhaseHook(engine::FramePhase::Input, [this] {
        start_.disconnect();
        container_->Start();
    });
    fixedTick_ = frame.addPhaseHook(engine::FramePhase::FixedUpdate, [this] { container_->FixedTick(); });
    tick_ = frame.addPhaseHook(engine::FramePhase::Update, [this] {
        container_->Tick();
        container_->PostTick();
    });
    lateTick_ = frame.addPhaseHook(engine::FramePhase::LateUpdate, [this] { container_->LateTick(); });
}

void SceneScope::dispose() {
    start_.disconnect();
    fixedTick_.disconnect();
    tick_.disconnect();
    lateTick_.disconnect();
    if (auto container = std::move(container_)) {
        container->Dispose();
    }
}

} // namespace framework
