#include "engine/desktop/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(int framesPerSecond) {
    if (framesPerSecond > 0) {
        period_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / framesPerSecond));
    }
}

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
