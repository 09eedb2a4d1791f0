#pragma once

#include "engine/core/math.h"

namespace engine {

// A pointer (mouse or finger) event in screen pixels. A handler that consumes the event marks it used.
struct PointerEvent {
    Vector2 position{0.0f};
    int pointerId = 0;
    bool used = false;
};

// What the UI toolkit's pointer events drive: press, drag and release of one pointer over a control.
class PointerInputHandler {
public:
    virtual ~PointerInputHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
    virtual void onDrag(PointerEvent& event) = 0;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

} // namespace engine
