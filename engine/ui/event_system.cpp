#include "engine/ui/event_system.h"

#include "engine/core/engine.h"

namespace engine {

// The UI system dispatches pointer input every frame it exists, so it exists only while this is enabled.
void EventSystem::onEnable() {
    ui_ = std::make_unique<UiSystem>(engine());
    apply();
}

void EventSystem::onDisable() {
    ui_.reset();
}

void EventSystem::addInputLock() {
    ++locks_;
    apply();
}

void EventSystem::releaseInputLock() {
    if (locks_ > 0) {
        --locks_;
        apply();
    }
}

void EventSystem::apply() {
    if (ui_) {
        ui_->setInputEnabled(locks_ == 0);
    }
}

EventSystem* EventSystem::current(Engine& engine) {
    return engine.scenes().findObjectOfType<EventSystem>(true);
}

} // namespace engine
