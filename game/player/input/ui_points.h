#pragma once

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::UiPoints {

// Screen pixels per unit of the rect's canvas.
inline float ScaleOf(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.canvas();
    return canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
}

// The anchored position that puts the rect's pivot on a screen point (UI coordinates, y down).
inline engine::Vector2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vector2 screen) {
    const float scale = ScaleOf(rect);
    const engine::RectTransform* parent = rect.parentRect();
    const engine::Rect box = parent ? parent->screenRect() : engine::Rect{};
    const engine::Vector2 local = (screen - box.min()) / scale;
    const engine::Vector2 size{box.width / scale, box.height / scale};
    return local - rect.anchorMin * size;
}

// The rect's pivot on the screen.
inline engine::Vector2 ScreenPositionOf(const engine::RectTransform& rect) {
    const engine::Rect box = rect.screenRect();
    return box.min() + rect.pivot * engine::Vector2{box.width, box.height};
}

// A screen point in the rect's own units, from its top left.
inline engine::Vector2 LocalPointIn(const engine::RectTransform& rect, engine::Vector2 screen) {
    return (screen - rect.screenRect().min()) / ScaleOf(rect);
}

} // namespace game::UiPoints
