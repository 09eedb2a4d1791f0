#pragma once

#include "engine/input/on_screen_control.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace game::Orvyn::Lib {

// A simpler floating stick of the shared library: the background moves to the first finger's press, the handle
// follows that finger within `movementRange`, and any other finger is ignored. Positions are the handle's parent
// coordinates (UI units, y down); the value sent runs upwards.
class OnScreenJoyStick : public engine::OnScreenControl {
public:
    explicit OnScreenJoyStick(engine::InputSystem& system, std::string controlPath = "<Gamepad>/leftStick")
        : OnScreenControl(system, std::move(controlPath)) {}

    engine::Weak<engine::RectTransform> handle;
    engine::Weak<engine::RectTransform> backGround;
    float movementRange = 50.0f;
    std::optional<engine::Vector2> startPos;
    engine::Vector2 defaultPos{0.0f};
    bool isDragging = false;
    engine::Tween tweenerHandle;
    engine::Tween tweenerBG;
    int _activeTouchId = -1;

    using engine::OnScreenControl::onDrag;
    using engine::OnScreenControl::onPointerDown;
    using engine::OnScreenControl::onPointerUp;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;
    void onPointerDown(engine::PointerEvent&) override {}
    void onDrag(engine::PointerEvent&) override {}
    void onPointerUp(engine::PointerEvent&) override {}

protected:
    void start() override;
    void update() override;

private:
    void release();
    engine::Tween moveTo(const engine::Weak<engine::RectTransform>& rect, engine::Vector2 target, double seconds);
};

} // namespace game::Orvyn::Lib
