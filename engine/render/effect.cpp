/*
 * Advances a playing effect's clock by each frame's delta; play() restarts it from zero, even
 * mid-play.
 */
#include "engine/render/effect.h"

#include "engine/core/engine.h"

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0.0;
    ++plays_;
}

void ParticleEffect::awake() {
    if (playOnAwake) {
        play();
    }
}

void ParticleEffect::update() {
    if (!playing_) {
        return;
    }
    time_ += engine().time().deltaTime;
    // The slack absorbs rounding: ten deltas of 0.1 sum to 0.9999999999999999, yet still end a
    // 1-second effect.
    if (!loop && time_ + 1e-9 >= duration) {
        playing_ = false;
    }
}

} // namespace engine
