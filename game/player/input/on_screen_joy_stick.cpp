#include "game/player/input/on_screen_joy_stick.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/player/input/ui_points.h"

#include <glm/geometric.hpp>

namespace game::Orvyn::Lib {

void OnScreenJoyStick::start() {
    if (!handle) {
        handle = gameObject().getComponent<engine::RectTransform>();
    }
    if (auto* h = handle.get()) {
        defaultPos = h->anchoredPosition;
    }
}

void OnScreenJoyStick::update() {
    // A finger lifted where no pointer-up reached the stick (off the screen) still lets go.
    if (isDragging && engine().extension<engine::UiSystem>().touches().empty()) {
        release();
    }
}

engine::Tween OnScreenJoyStick::moveTo(const engine::Weak<engine::RectTransform>& rect, engine::Vector2 target,
                                       double seconds) {
    if (!rect) {
        return {};
    }
    return engine()
        .tweens()
        .to<engine::Vector2>([rect] { return rect ? rect->anchoredPosition : engine::Vector2{}; },
                             [rect](const engine::Vector2& v) {
                                 if (rect) {
                                     rect->anchoredPosition = v;
                                 }
                             },
                             target, seconds)
        .setEase(engine::Ease::OutBack)
        .setTarget([rect] { return static_cast<bool>(rect); });
}

void OnScreenJoyStick::onPointerDown(const engine::PointerEventData& event) {
    tweenerHandle.kill();
    tweenerBG.kill();
    isDragging = true;
    if (!startPos) {
        auto* h = handle.get();
        startPos = h ? UiPoints::AnchoredPositionAt(*h, event.position) : event.position;
        tweenerBG = moveTo(backGround, *startPos, 0.2);
        _activeTouchId = event.pointerId;
    }
    onDrag(event);
}

void OnScreenJoyStick::onDrag(const engine::PointerEventData& event) {
    if (!isDragging || event.pointerId != _activeTouchId || !startPos) {
        return;
    }
    auto* h = handle.get();
    const engine::Vector2 at = h ? UiPoints::AnchoredPositionAt(*h, event.position) : event.position;
    engine::Vector2 d = at - *startPos;
    const float length = glm::length(d);
    if (length > movementRange && length > 0.0f) {
        d *= movementRange / length;
    }
    tweenerHandle = moveTo(handle, *startPos + d, 0.2);
    const engine::Vector2 value = movementRange > 0.0f ? d / movementRange : engine::Vector2{0.0f};
    sendValueToControl(engine::Vector2{value.x, -value.y});
}

void OnScreenJoyStick::onPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != _activeTouchId) {
        return;
    }
    release();
}

void OnScreenJoyStick::release() {
    isDragging = false;
    tweenerHandle = moveTo(handle, defaultPos, 0.5);
    tweenerBG = moveTo(backGround, defaultPos, 0.5);
    startPos.reset();
    _activeTouchId = -1;
    sendDefaultValueToControl();
}

} // namespace game::Orvyn::Lib
