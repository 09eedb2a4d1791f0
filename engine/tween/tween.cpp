#include "engine/tween/tween.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace detail {
namespace {

// Lets a duration summed from frame deltas (sixty steps of 1/60 s) end on the frame it should.
constexpr double kEndTolerance = 1e-9;

void call(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

bool TweenState::advance(double scaledDelta, double unscaledDelta) {
    if (ended_) {
        return false;
    }
    if (targetGone()) {
        ended_ = true;
        return false;
    }
    if (!paused) {
        step(unscaled ? unscaledDelta : scaledDelta);
    }
    return !ended_;
}

void TweenState::step(double delta) {
    if (delayElapsed_ < delay) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay) {
            return;
        }
        delta = delayElapsed_ - delay;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    elapsed_ += delta;
    if (duration <= 0.0) {
        if (loops < 0) {
            applyEnd(false);
            call(onUpdate);
        } else {
            finish();
        }
        return;
    }
    if (elapsed_ + kEndTolerance < duration) {
        showProgress(elapsed_ / duration);
        return;
    }
    double loopsDone = std::floor((elapsed_ + kEndTolerance) / duration);
    if (loops >= 0 && static_cast<double>(completedLoops_) + loopsDone >= loops) {
        finish();
        return;
    }
    elapsed_ = std::max(0.0, elapsed_ - loopsDone * duration);
    if (loops < 0) {
        loopsDone = std::fmod(loopsDone, 2.0); // endless: only the direction matters, and the count cannot overflow
    }
    completedLoops_ += static_cast<std::int64_t>(loopsDone);
    showProgress(elapsed_ / duration);
}

void TweenState::showProgress(double progress) {
    const bool backwards = loopType == LoopType::Yoyo && completedLoops_ % 2 == 1;
    const auto t = static_cast<float>(backwards ? 1.0 - progress : progress);
    applyProgress(evaluate(ease, t));
    call(onUpdate);
}

void TweenState::finish() {
    const bool backAtStart = loopType == LoopType::Yoyo && loops % 2 == 0;
    applyEnd(backAtStart);
    call(onUpdate);
    ended_ = true;
    call(onComplete);
    call(onKill);
}

void TweenState::kill(bool complete) {
    if (ended_) {
        return;
    }
    if (targetGone()) {
        ended_ = true;
        return;
    }
    if (complete) {
        if (!started_) {
            started_ = true;
            begin();
        }
        finish();
        return;
    }
    ended_ = true;
    call(onKill);
}

} // namespace detail

Tween& Tween::setEase(Ease ease) {
    return edit([&](detail::TweenState& s) { s.ease = ease; });
}

Tween& Tween::setDelay(double seconds) {
    return edit([&](detail::TweenState& s) { s.delay = seconds; });
}

Tween& Tween::setLoops(int count, LoopType type) {
    return edit([&](detail::TweenState& s) {
        s.loops = count == 0 ? 1 : count;
        s.loopType = type;
    });
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    return edit([&](detail::TweenState& s) { s.unscaled = unscaled; });
}

Tween& Tween::setTarget(std::function<bool()> alive) {
    return edit([&](detail::TweenState& s) { s.alive = std::move(alive); });
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    return edit([&](detail::TweenState& s) { s.onUpdate = std::move(callback); });
}

Tween& Tween::onComplete(std::function<void()> callback) {
    return edit([&](detail::TweenState& s) { s.onComplete = std::move(callback); });
}

Tween& Tween::onKill(std::function<void()> callback) {
    return edit([&](detail::TweenState& s) { s.onKill = std::move(callback); });
}

Tween& Tween::pause() {
    return edit([](detail::TweenState& s) { s.paused = true; });
}

Tween& Tween::play() {
    return edit([](detail::TweenState& s) { s.paused = false; });
}

void Tween::kill(bool complete) {
    auto state = state_.lock();
    if (!state) {
        return;
    }
    try {
        state->kill(complete);
    } catch (...) {
        state->abandon();
        log::currentException();
    }
}

bool Tween::isActive() const {
    auto state = state_.lock();
    return state && state->active();
}

bool Tween::isPlaying() const {
    auto state = state_.lock();
    return state && state->active() && !state->paused;
}

} // namespace engine
