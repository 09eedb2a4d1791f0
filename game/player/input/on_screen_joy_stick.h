#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/player/input/ui_driven_control.h"

#include <optional>

namespace game::Orvyn::Lib {

// A simpler floating stick of the shared library: the background moves to the first finger's press, the handle
// follows that finger within `movementRange`, and any other finger is ignored. Positions are the handle's parent
// coordinates (UI units, y down); the value sent runs upwards.
class OnScreenJoyStick : public UiDrivenControl {
public:
    explicit OnScreenJoyStick(engine::InputSystem& system, std::string controlPath = "<Gamepad>/leftStick")
        : UiDrivenControl(system, std::move(controlPath)) {}

    engine::Weak<engine::RectTransform> handle;
    engine::Weak<engine::RectTransform> backGround;
    float movementRange = 50.0f;
    std::optional<engine::Vector2> startPos;
    engine::Vector2 defaultPos{0.0f};
    bool isDragging = false;
    engine::Tween tweenerHandle;
    engine::Tween tweenerBG;
    int _activeTouchId = -1;

    using UiDrivenControl::onDrag;
    using UiDrivenControl::onPointerDown;
    using UiDrivenControl::onPointerUp;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void start() override;
    void update() override;

private:
    void release();
};

} // namespace game::Orvyn::Lib
