/*
 * Keeps an AnimatorModel in step with the engine's frame through a phase hook held only while the
 * component is enabled.
 */
#include "engine/animation/animator.h"

#include "engine/core/engine.h"

namespace engine {

Animator::Animator(const Animator& other)
    : CloneableComponent<Animator>(other), updateMode(other.updateMode), applyRootMotion(other.applyRootMotion),
      model_(other.model_) {
    model_.rebind();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // Speed lives inside the model, which is replaced whole here, so it has to be carried over.
    const float speed = model_.speed();
    model_ = AnimatorModel(std::move(controller));
    model_.setSpeed(speed);
}

void Animator::onEnable() {
    // The first enable skips this, so parameters set beforehand survive.
    if (wasDisabled_) {
        model_.rebind();
    }
    hook_ = engine().addPhaseHook(FramePhase::Update, [this] { tick(); });
}

void Animator::onDisable() {
    hook_.disconnect();
    wasDisabled_ = true;
}

void Animator::tick() {
    const Time& t = engine().time();
    model_.advance(updateMode == AnimatorUpdateMode::Normal ? t.deltaTime : t.unscaledDeltaTime);
}

} // namespace engine
