#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace game {

// The input event system: dispatches pointer input to the UI each frame while enabled (null UI otherwise).
class EventSystem : public engine::Component {
public:
    engine::UiSystem* ui() const { return ui_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::unique_ptr<engine::UiSystem> ui_;
};

} // namespace game
