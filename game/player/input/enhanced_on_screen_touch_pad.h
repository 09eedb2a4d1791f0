#pragma once

#include "engine/ui/canvas_group.h"
#include "game/player/input/ui_driven_control.h"

namespace game {

// An invisible drag pad that sends each drag's movement to its control (the look action's touch delta).
class EnhancedOnScreenTouchPad : public UiDrivenControl {
public:
    using UiDrivenControl::UiDrivenControl;

    // The last drag's delta, shared by every pad.
    static inline engine::Vector2 touchInput{0.0f};

    // With an event trigger the pad hears the trigger's entries; without, the pointer events reach it directly.
    // The engine has no separate event-trigger component, so both routes are the direct events here.
    bool useEventTrigger = false;
    engine::Weak<engine::CanvasGroup> canvasGroup;
    engine::Vector2 prevDelta{0.0f};
    engine::Vector2 dragInput{0.0f};

    using UiDrivenControl::onDrag;
    using UiDrivenControl::onPointerDown;
    using UiDrivenControl::onPointerUp;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void start() override;
};

} // namespace game
