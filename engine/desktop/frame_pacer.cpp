/*
 * Holds a loop to a frame rate by sleeping until a deadline that moves on one period per frame.
 */
#include "engine/desktop/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(int framesPerSecond) {
    setRate(framesPerSecond);
}

void FramePacer::setRate(int framesPerSecond) {
    framesPerSecond = framesPerSecond > 0 ? framesPerSecond : 0;
    if (framesPerSecond == rate_) {
        return;
    }
    rate_ = framesPerSecond;
    period_ = rate_ > 0 ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(1.0 / rate_))
                        : std::chrono::steady_clock::duration{};
    started_ = false;
}

// At 50 frames per second the period is 20 ms. A frame 5 ms late does not sleep, and the next has
// 15 ms left.
void FramePacer::wait() {
    if (period_.count() == 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!started_ || now > next_ + period_) {
        next_ = now + period_;
        started_ = true;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += period_;
}

} // namespace engine
