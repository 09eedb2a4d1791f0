#pragma once

#include "engine/tween/tween_runner.h"

namespace engine::testing {

// A tween runner stepped by hand, a quarter second a frame unless told otherwise: sums of quarters are exact in
// binary, so a timeline can be checked to the frame and its values compared exactly.
struct QuarterFrames {
    Time time;
    TweenRunner runner{time};

    void step(double seconds = 0.25) {
        ++time.frameCount;
        time.unscaledDeltaTime = seconds;
        time.deltaTime = seconds * time.timeScale;
        time.time += time.deltaTime;
        time.unscaledTime += seconds;
        runner.update();
    }
    void steps(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i) {
            step(seconds);
        }
    }
    Tween linear(float& target, float from, float to, double duration) {
        auto set = [&target](const float& v) { target = v; };
        return runner.fromTo(from, to, duration, set).setEase(Ease::Linear);
    }
};

} // namespace engine::testing
