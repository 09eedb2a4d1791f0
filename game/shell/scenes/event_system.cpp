#include "game/shell/scenes/event_system.h"

#include "engine/core/engine.h"

namespace game {

// The UI system dispatches pointer input every frame it exists, so it exists only while this is enabled.
void EventSystem::onEnable() {
    ui_ = std::make_unique<engine::UiSystem>(engine());
}

void EventSystem::onDisable() {
    ui_.reset();
}

} // namespace game
