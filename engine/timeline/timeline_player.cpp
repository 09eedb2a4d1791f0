#include "engine/timeline/timeline_player.h"

namespace engine {

namespace {

// Sums of frame steps drift by a few ulps; a 1 s timeline at 1/60 s must end on its sixtieth step.
constexpr double kTimeEpsilon = 1e-9;

} // namespace

void TimelinePlayer::play() {
    if (!asset_ || state_ == TimelinePlayState::Playing) {
        return;
    }
    if (state_ == TimelinePlayState::Stopped) {
        time_ = 0.0;
    }
    state_ = TimelinePlayState::Playing;
    played.raise(*this);
}

void TimelinePlayer::pause() {
    if (state_ != TimelinePlayState::Playing) {
        return;
    }
    state_ = TimelinePlayState::Paused;
    paused.raise(*this);
}

void TimelinePlayer::stop() {
    if (state_ == TimelinePlayState::Stopped) {
        return;
    }
    state_ = TimelinePlayState::Stopped;
    time_ = 0.0;
    stopped.raise(*this);
}

void TimelinePlayer::advance(double deltaTime) {
    if (state_ != TimelinePlayState::Playing || deltaTime < 0.0) {
        return;
    }
    time_ += deltaTime;
    if (time_ + kTimeEpsilon >= duration()) {
        stop();
    }
}

} // namespace engine
