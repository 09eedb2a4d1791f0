#pragma once

#include "engine/input/on_screen_control.h"

namespace game {

// A held on-screen button for an input action ("<Gamepad>/buttonNorth" for jump): 1 while a pointer holds it,
// back to 0 on release or when it is hidden.
class OnScreenPressButton : public engine::OnScreenControl {
public:
    using OnScreenControl::onDrag;
    using OnScreenControl::onPointerDown;
    using OnScreenControl::onPointerUp;
    using OnScreenControl::OnScreenControl;

    void onPointerDown(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
    bool isHeld() const { return activePointer_ >= 0; }

protected:
    void releasePointer() override { activePointer_ = -1; }

private:
    int activePointer_ = -1;
};

} // namespace game
