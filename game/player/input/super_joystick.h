#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/input/ui_driven_control.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

// The floating movement stick: the background glides under the finger on the press, the handle follows the
// finger within `movementRange`, and how far the finger is from the press point is published for the movement
// step as PullMagnitude. Positions are the UI's screen pixels (y down); the value sent runs upwards.
class SuperJoystick : public framework::InjectableComponent<SuperJoystick, UiDrivenControl> {
public:
    SuperJoystick(engine::InputSystem& system, std::string controlPath);

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    // 0 to 1: how far the movement stick is pulled; one value for the whole game, the last stick written wins.
    static inline float PullMagnitude = 0.0f;

    float movementRange = 120.0f;
    float deadZone = 0.0f;
    engine::Weak<engine::RectTransform> joystickBg;
    engine::Weak<engine::RectTransform> joystickHandle;
    engine::Weak<engine::Canvas> canvas;
    engine::Vector2 startPos{0.0f};
    engine::Vector2 initialBgPos{0.0f};
    engine::Vector2 initialHandlePos{0.0f};
    engine::Tween bgTween;
    engine::Tween handleTween;
    bool canDragging = false;
    std::shared_ptr<framework::SignalBus> signalBus;

    using UiDrivenControl::onDrag;
    using UiDrivenControl::onPointerDown;
    using UiDrivenControl::onPointerUp;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

    // Lets go as a pointer-up does; the tutorial's control lock calls it.
    void ResetJoystick();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void OnTutorialDisableControl(const TutorialDisableControlSignal&) { ResetJoystick(); }
    void killTweens();
    float canvasScale() const;
    bool subscribed_ = false;
};

} // namespace game
