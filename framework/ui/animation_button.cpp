/*
 * Plays scale tweens on pointer events. Each accepted event first kills the tweens in running_ and
 * then starts new ones, so that two animations never compete for the scale.
 */
#include "framework/ui/animation_button.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_runner.h"

namespace framework {

void AnimationButton::awake() {
    initialScale_ = transform().localScale();
    button_ = gameObject().getComponent<engine::Button>();
}

bool AnimationButton::CanAnimate() const {
    const engine::Button* button = button_.get();
    return !ignoreAnimate && button && button->isInteractable();
}

void AnimationButton::Restore() {
    // The tweens must end first, or they would overwrite the restored scale.
    Stop();
    transform().setLocalScale(initialScale_);
}

void AnimationButton::Stop() {
    for (auto& tween : running_) {
        tween.kill();
    }
    running_.clear();
}

// The size is an absolute, uniform scale. The lambdas hold a weak handle instead of this, because
// a tween may outlast the component.
engine::Tween AnimationButton::ScaleTo(float size, double delay) {
    engine::Weak<AnimationButton> self(this);
    auto alive = [self] { return static_cast<bool>(self); };
    auto get = [self] { return self->transform().localScale(); };
    auto set = [self](const engine::Vector3& s) { self->transform().setLocalScale(s); };
    return engine()
        .tweens()
        .to(get, set, engine::Vector3(size), duration)
        .setEase(engine::Ease::Linear)
        .setUnscaledTime()
        .setDelay(delay)
        .setTarget(std::function<bool()>(alive));
}

void AnimationButton::onPointerDown(const engine::PointerEventData&) {
    // A refused event returns before Stop, so tweens already running carry on.
    if (!CanAnimate()) {
        return;
    }
    Stop();
    running_.push_back(ScaleTo(minSize, 0.0));
}

void AnimationButton::onPointerUp(const engine::PointerEventData&) {
    if (!CanAnimate()) {
        return;
    }
    Stop();
    // A sequence: each step starts as the one before ends.
    running_.push_back(ScaleTo(maxSize, 0.0));
    // With a duration of 0.1 the steps start at 0, 0.1 and 0.2, and the last ends at 0.3.
    running_.push_back(ScaleTo(minSize, duration));
    running_.push_back(ScaleTo(1.0f, 2.0 * duration));
}

} // namespace framework
