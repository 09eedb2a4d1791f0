#pragma once

#include <cstdint>

namespace engine {

// What the frame loop knows about time, updated by the engine once per frame (and per fixed step).
// Everything is in seconds. Game code reads it through the engine it runs in; nothing reads the wall clock.
struct Time {
    float timeScale = 1.0f;
    double deltaTime = 0.0;         // scaled: 0 while the time scale is 0
    double unscaledDeltaTime = 0.0; // frame delta regardless of the time scale
    double fixedDeltaTime = 0.02;   // one physics step
    double time = 0.0;              // scaled time since start
    double unscaledTime = 0.0;      // unscaled time since start
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;       // true while fixed updates run; deltaTime is then fixedDeltaTime
};

} // namespace engine
