#pragma once

#include <chrono>

namespace engine {

// Caps the window's frame rate by sleeping out what is left of each frame's share of a second. Deadlines advance
// by whole frames so the rate holds on average; after a long stall it starts afresh instead of racing to catch up.
class FramePacer {
public:
    // 0 or less: no cap.
    explicit FramePacer(int framesPerSecond);

    void wait();

private:
    std::chrono::steady_clock::duration period_{};
    std::chrono::steady_clock::time_point next_{};
    bool started_ = false;
};

} // namespace engine
