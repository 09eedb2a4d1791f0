#include "game/shell/scenes/event_system.h"

#include "engine/core/engine.h"

namespace game {

void EventSystem::awake() {
    ui_ = std::make_unique<engine::UiSystem>(engine());
    frame_ = engine().addPhaseHook(engine::FramePhase::Input, [this] {
        if (isActiveAndEnabled()) {
            ui_->updateLayout();
            ui_->processPointers();
        }
    });
}

void EventSystem::onDestroy() {
    frame_.disconnect();
}

} // namespace game
