#pragma once

#include "engine/core/engine.h"
#include "engine/input/on_screen_control.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

// An on-screen control driven by the UI's own pointer events (screen pixels, y down) rather than the device
// coordinates of the engine's pointer handler, which it ignores.
class UiDrivenControl : public engine::OnScreenControl {
public:
    using engine::OnScreenControl::onDrag;
    using engine::OnScreenControl::onPointerDown;
    using engine::OnScreenControl::onPointerUp;
    using OnScreenControl::OnScreenControl;
    void onPointerDown(engine::PointerEvent&) override {}
    void onDrag(engine::PointerEvent&) override {}
    void onPointerUp(engine::PointerEvent&) override {}

protected:
    // Moves the rect's anchored position to the target over game time; nothing when the rect is gone.
    engine::Tween moveRect(const engine::Weak<engine::RectTransform>& rect, engine::Vector2 target, double seconds,
                           engine::Ease ease) {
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
            .setEase(ease)
            .setTarget([rect] { return static_cast<bool>(rect); });
    }
};

} // namespace game
