/*
 * Drives tweens along their timeline and implements the handle calls that set them up. Both
 * advance(), fed by frame deltas, and seek(), given a moment, lead to moveTo(), which turns
 * elapsed time into a loop number and a progress for applyProgress(), or goes to reachEnd() past
 * the last loop. The ended flag closes a tween for good: advance(), seek() and kill() then do
 * nothing more. Handle methods lock a weak pointer first and change nothing when the state is
 * gone.
 */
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

bool isOdd(double loop) {
    return std::fmod(loop, 2.0) >= 1.0;
}

} // namespace

bool TweenState::advance(double scaledDelta, double unscaledDelta) {
    if (ended_ || nested_) {
        return false;
    }
    if (targetGone()) {
        ended_ = true;
        return false;
    }
    if (!paused) {
        moveTo(elapsed_ + (unscaled ? unscaledDelta : scaledDelta));
    }
    return !ended_;
}

double TweenState::span() const {
    const double count = loops < 0 ? 1.0 : static_cast<double>(loops);
    return delay + duration * count;
}

void TweenState::nestIn() {
    nested_ = true;
    if (loops < 0) {
        loops = 1;
    }
}

void TweenState::seek(double time) {
    if (ended_ || targetGone()) {
        return;
    }
    if (time < delay) {
        // started_ stays set, so begin() does not run again and later passes keep the start value
        // read the first time.
        if (started_) {
            applyEnd(true, 0.0);
            call(onUpdate);
        }
        elapsed_ = time;
        passCompleted_ = false;
        return;
    }
    moveTo(time);
}

void TweenState::moveTo(double time) {
    elapsed_ = time;
    if (elapsed_ < delay) {
        return;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    const double local = elapsed_ - delay;
    // There is no length to divide by: an endless tween shows its end value on each update and
    // stays alive, a finite one ends at once.
    if (duration <= 0.0) {
        if (loops < 0) {
            applyEnd(false, 0.0);
            call(onUpdate);
        } else {
            reachEnd();
        }
        return;
    }
    const double loop = std::floor((local + kEndTolerance) / duration);
    if (loops >= 0 && loop >= loops) {
        reachEnd();
        return;
    }
    passCompleted_ = false;
    // Far into an endless loop the subtraction loses its digits: keep the progress inside the loop.
    const double progress = std::clamp((local - loop * duration) / duration, 0.0, 1.0);
    // With a delay of 1, a duration of 2 and three Yoyo loops, time 4.5 gives local 3.5, loop 1
    // and progress 0.75; loop 1 is odd, so the ease gets 0.25.
    const bool backwards = loopType == LoopType::Yoyo && isOdd(loop);
    const auto t = static_cast<float>(backwards ? 1.0 - progress : progress);
    applyProgress(evaluate(ease, t), progress, loop);
    call(onUpdate);
}

void TweenState::reachEnd() {
    if (nested_) {
        // Inside a sequence the tween may be shown again on the next pass: it completes once per pass.
        if (passCompleted_) {
            return;
        }
        passCompleted_ = true;
        applyEnd(loopType == LoopType::Yoyo && loops % 2 == 0, std::max(0, loops - 1));
        call(onUpdate);
        call(onComplete);
        return;
    }
    finish();
}

void TweenState::finish() {
    // An even number of Yoyo loops finishes back at the start. The loop passed is the last one,
    // counted from 0: three Incremental loops from 0 to 10 pass 2 and land on 30. With loops at
    // -1, which kill(true) can bring here, the max gives 0.
    applyEnd(loopType == LoopType::Yoyo && loops % 2 == 0, std::max(0, loops - 1));
    call(onUpdate);
    // Set before the closing callbacks, so a kill() made from onComplete or onKill returns at once
    // instead of finishing the tween again.
    ended_ = true;
    call(onComplete);
    call(onKill);
    onEnded();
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
        // The start value must be read even if the tween never moved, since an even Yoyo ends on
        // it.
        if (!started_) {
            started_ = true;
            begin();
        }
        finish();
        return;
    }
    ended_ = true;
    call(onKill);
    onEnded();
}

// With two jumps, raw 0.25 gives hops 0.5 and within 0.5, so the lift is 4 * 0.5 * 0.5 = 1 times
// the height.
Vector3 JumpTween::valueAt(float eased, double raw, double loop) const {
    Vector3 position = ValueTween<Vector3>::valueAt(eased, raw, loop);
    // Each hop is a parabola over its share of the time: 0 at both ends, `height` in the middle.
    const auto hops = static_cast<float>(raw * jumps_);
    const float within = hops - std::floor(hops);
    position.y += height_ * 4.0f * within * (1.0f - within);
    return position;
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
        // Keeps the rule of nestIn() when the loop count is changed after nesting.
        if (s.nested() && s.loops < 0) {
            s.loops = 1;
        }
        s.loopType = type;
    });
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    return edit([&](detail::TweenState& s) { s.unscaled = unscaled; });
}

Tween& Tween::setSnapping(bool snapping) {
    return edit([&](detail::TweenState& s) { s.snapping = snapping; });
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
        // The exception stops here: the tween ends without further callbacks and the caller of
        // kill() does not see it.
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

double Tween::span() const {
    auto state = state_.lock();
    return state ? state->span() : 0.0;
}

} // namespace engine
