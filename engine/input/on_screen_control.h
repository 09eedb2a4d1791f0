#pragma once

#include "engine/core/math.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_input.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <string>

namespace engine {

// A control drawn on the screen that writes a value to a control path of a virtual device, so the actions bound
// to that path ("<Gamepad>/leftStick") hear it as if the device were real. When the component is disabled the
// control goes back to its default value, so a stick hidden while held does not keep steering.
// The UI toolkit's pointer events drive it when it sits on a UI object. Their positions run downwards, a
// device's values upwards (a stick pushed up reads +y), so the control turns them round before it uses them;
// the PointerInputHandler calls take positions that already run upwards.
class OnScreenControl : public Component,
                        public PointerInputHandler,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    OnScreenControl(InputSystem& system, std::string controlPath);

    const std::string& controlPath() const { return controlPath_; }
    // The old path goes back to its default first.
    void setControlPath(std::string path);

    using PointerInputHandler::onDrag;
    using PointerInputHandler::onPointerDown;
    using PointerInputHandler::onPointerUp;
    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

protected:
    void sendValueToControl(Vector2 value);
    void sendValueToControl(float value) { sendValueToControl(Vector2{value, 0.0f}); }
    void sendDefaultValueToControl();

    void onDisable() override;
    // Lets go of whatever pointer the control follows; the base sends the default value.
    virtual void releasePointer() {}

private:
    Weak<InputSystem> system_;
    std::string controlPath_;
};

// The standard on-screen stick: the press point is the centre; the handle follows the pointer up to
// `movementRange` screen pixels away and the value sent is that offset divided by the range (length at most 1).
// It follows the first pointer pressed on it and ignores others until that one is released.
class OnScreenStick : public OnScreenControl {
public:
    OnScreenStick(InputSystem& system, std::string controlPath, float movementRange = 50.0f);

    float movementRange() const { return movementRange_; }
    void setMovementRange(float range) { movementRange_ = range; }
    // The handle's offset from the press point, in screen pixels, for drawing.
    Vector2 handleOffset() const { return handleOffset_; }
    bool isHeld() const { return activePointer_ >= 0; }

    using OnScreenControl::onDrag;
    using OnScreenControl::onPointerDown;
    using OnScreenControl::onPointerUp;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

protected:
    void releasePointer() override;

private:
    float movementRange_;
    int activePointer_ = -1;
    Vector2 start_{0.0f};
    Vector2 handleOffset_{0.0f};
};

// An invisible drag area that sends each drag's movement since the previous pointer position (a delta control,
// such as "<Touchscreen>/touch9/delta"); the release sends zero. One pointer at a time.
class OnScreenTouchPad : public OnScreenControl {
public:
    using OnScreenControl::OnScreenControl;

    using OnScreenControl::onDrag;
    using OnScreenControl::onPointerDown;
    using OnScreenControl::onPointerUp;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    // The last drag's delta.
    Vector2 lastDelta() const { return lastDelta_; }

protected:
    void releasePointer() override;

private:
    int activePointer_ = -1;
    Vector2 previous_{0.0f};
    Vector2 lastDelta_{0.0f};
};

} // namespace engine
