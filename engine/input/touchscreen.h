#pragma once

// The touches the device reports this frame, in the order it reports them: the platform (or a test) writes them
// each frame before the updates run; scripts that follow fingers read them. Reached with Touchscreen::of(engine).
#include "engine/core/math.h"

#include <vector>

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f}; // screen pixels
    TouchPhase phase = TouchPhase::Began;
};

class Touchscreen {
public:
    explicit Touchscreen(Engine&) {}
    Touchscreen(const Touchscreen&) = delete;
    Touchscreen& operator=(const Touchscreen&) = delete;

    static Touchscreen& of(Engine& engine);

    int touchCount() const { return static_cast<int>(touches.size()); }

    std::vector<Touch> touches;
};

} // namespace engine
