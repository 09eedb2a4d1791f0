/*
 * Runs a floating stick from press to release. A press starts short tweens that bring the
 * background and handle to the finger; drags count only once the background has arrived, and then
 * send a vector to the control, place the handle and update the shared PullMagnitude. Release, or
 * the tutorial signal received over the bus, sends the default value and tweens both rects back to
 * the positions recorded in awake().
 */
#include "game/player/input/super_joystick.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/di_extensions.h"
#include "game/player/input/ui_points.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr double kMoveSeconds = 0.1;

} // namespace

SuperJoystick::SuperJoystick(engine::InputSystem& system, std::string controlPath)
    : InjectableComponent(system, std::move(controlPath)) {}

void SuperJoystick::awake() {
    // PullMagnitude is static and outlives any one stick, so a pull left over from an earlier one
    // is cleared here.
    PullMagnitude = 0.0f;
    if (!canvas) {
        canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    }
    if (auto* bg = joystickBg.get()) {
        initialBgPos = bg->anchoredPosition;
    }
    if (auto* handle = joystickHandle.get()) {
        initialHandlePos = handle->anchoredPosition;
    }
}

void SuperJoystick::start() {
    if (!signalBus) {
        // Not placed by a scope: the current scene's container has the bus.
        try {
            signalBus = framework::DIExtensions::GetCurrentContainer(engine())->Resolve<framework::SignalBus>();
        } catch (const std::exception&) {
            // Without a bus the stick still works; it just does not react to the tutorial signal.
            signalBus = nullptr;
        }
    }
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&SuperJoystick::OnTutorialDisableControl>(this);
    }
}

void SuperJoystick::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&SuperJoystick::OnTutorialDisableControl>(this);
    }
}

float SuperJoystick::canvasScale() const {
    const engine::Canvas* c = canvas.get();
    return c ? c->rootCanvas().scaleFactor() : 1.0f;
}

void SuperJoystick::killTweens() {
    bgTween.kill();
    handleTween.kill();
}

void SuperJoystick::onPointerDown(const engine::PointerEventData& event) {
    startPos = event.position;
    killTweens();
    canDragging = false;
    auto* bg = joystickBg.get();
    auto* handle = joystickHandle.get();
    if (bg) {
        // The tween may outlast the stick, so its completion holds a weak reference.
        engine::Weak<SuperJoystick> self(this);
        bgTween = moveRect(bg, UiPoints::AnchoredPositionAt(*bg, event.position), kMoveSeconds, engine::Ease::OutQuad)
                      .onComplete([self] {
                          if (self) {
                              self->canDragging = true;
                          }
                      });
        if (handle) {
            handleTween = moveRect(handle, UiPoints::AnchoredPositionAt(*handle, event.position), kMoveSeconds,
                                   engine::Ease::OutQuad);
        }
    }
    onDrag(event);
}

void SuperJoystick::onDrag(const engine::PointerEventData& event) {
    if (!canDragging) {
        return;
    }
    auto* bg = joystickBg.get();
    if (!bg) {
        return;
    }
    // movementRange is in canvas units and the pointer in screen pixels: 120 at scale 2 gives 240
    // pixels, so a finger 120 pixels right of the background's pivot yields (0.5, 0) and moves the
    // handle 60 units.
    const float range = movementRange * canvasScale();
    engine::Vector2 v = range > 0.0f ? (event.position - UiPoints::ScreenPositionOf(*bg)) / range : engine::Vector2{};
    const float length = glm::length(v);
    if (length < deadZone) {
        v = engine::Vector2{0.0f};
    } else if (length > 1.0f) {
        // Shortens the vector to length 1 but keeps its direction, so the handle stays within
        // range.
        v /= length;
    }
    sendValueToControl(engine::Vector2{v.x, -v.y}); // a stick pushed up reads +y
    if (auto* handle = joystickHandle.get()) {
        handle->anchoredPosition = bg->anchoredPosition + v * movementRange;
    }
    PullMagnitude =
        movementRange > 0.0f ? std::clamp(glm::length(event.position - startPos) / movementRange, 0.0f, 1.0f) : 0.0f;
}

void SuperJoystick::onPointerUp(const engine::PointerEventData&) {
    ResetJoystick();
}

void SuperJoystick::ResetJoystick() {
    sendDefaultValueToControl();
    PullMagnitude = 0.0f;
    // The running tweens are stopped first; otherwise they would write the same positions as the
    // return tweens.
    killTweens();
    canDragging = false;
    bgTween = moveRect(joystickBg, initialBgPos, kMoveSeconds, engine::Ease::OutQuad);
    handleTween = moveRect(joystickHandle, initialHandlePos, kMoveSeconds, engine::Ease::OutQuad);
}

} // namespace game
