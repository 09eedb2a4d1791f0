/*
 * Owns the running tweens and moves them once per update() by the frame's scaled and unscaled
 * deltas. The factory methods wrap their arguments in a state and pass it to add(), which returns
 * a weak handle. Tweens added during a pass wait in a second list and join the first after ended
 * and nested ones are dropped.
 */
#include "engine/tween/tween_runner.h"

#include "engine/log/log.h"

#include <algorithm>

namespace engine {

Tween TweenRunner::add(std::shared_ptr<detail::TweenState> tween, double duration) {
    tween->duration = duration > 0.0 ? duration : 0.0; // NaN or negative: ends on its first update
    // The handle is made before the pointer is moved from. Adding to running_ during a pass could
    // reallocate it and leave the reference held in update() dangling, hence the second list.
    Tween handle(tween);
    (updating_ ? startedDuringUpdate_ : running_).push_back(std::move(tween));
    return handle;
}

Tween TweenRunner::delayedCall(double seconds, std::function<void()> callback) {
    auto call = std::make_shared<detail::CallTween>();
    // The call is the completion of a tween that moves nothing, so killing the handle without
    // complete cancels it.
    call->onComplete = std::move(callback);
    return add(std::move(call), seconds);
}

Tween TweenRunner::jump(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
                        float height, int jumps, double duration) {
    return add(std::make_shared<detail::JumpTween>(std::move(getter), std::move(setter), end, height, jumps), duration);
}

Sequence TweenRunner::sequence() {
    auto state = std::make_shared<detail::SequenceState>();
    std::weak_ptr<detail::SequenceState> weak = state;
    add(std::move(state), 0.0);
    return Sequence(std::move(weak));
}

void TweenRunner::update() {
    updating_ = true;
    // Index loop: the list itself does not change during the pass, but tweens may end from callbacks.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        auto& tween = *running_[i];
        try {
            tween.advance(time_.deltaTime, time_.unscaledDeltaTime);
        } catch (...) {
            // Only this tween ends; the loop goes on with the rest.
            tween.abandon();
            log::currentException();
        }
    }
    updating_ = false;
    std::erase_if(running_, [](const auto& tween) { return tween->ended() || tween->nested(); });
    for (auto& tween : startedDuringUpdate_) {
        running_.push_back(std::move(tween));
    }
    startedDuringUpdate_.clear();
}

std::size_t TweenRunner::activeCount() const {
    // Ended tweens stay listed until the pass is over, so they are filtered out here.
    auto isActive = [](const auto& tween) { return tween->active() && !tween->nested(); };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), isActive) +
                                    std::count_if(startedDuringUpdate_.begin(), startedDuringUpdate_.end(), isActive));
}

} // namespace engine
