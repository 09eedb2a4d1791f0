#pragma once

#include <chrono>

namespace engine {

// Caps the window's frame rate by sleeping out what is left of each frame's share of a second. Deadlines advance
// by whole frames so the rate holds on average; after a long stall it starts afresh instead of racing to catch up.
class FramePacer {
public:
    // 0 or less: no cap.
    explicit FramePacer(int framesPerSecond);

    // A new rate from the next frame on; the same rate keeps the running schedule.
    void setRate(int framesPerSecond);
    int rate() const { return rate_; }

    void wait();

private:
    std::chrono::steady_clock::duration period_{};
    std::chrono::steady_clock::time_point next_{};
    bool started_ = false;
    int rate_ = 0;
};

} // namespace engine
