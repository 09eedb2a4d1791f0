/*
 * Declares a button animation whose public fields are its settings and whose private fields are
 * the state of one live instance. Enabling and disabling both go through Restore, so neither
 * leaves a half-finished scale behind.
 */
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace framework {

// Squeezes its button while pressed and bounces it on release, in unscaled time so it moves while paused.
class AnimationButton : public engine::CloneableComponent<AnimationButton>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    AnimationButton() = default;
    // Copies the settings only. The scale, button handle and tweens belong to the other object,
    // and awake fills in the first two for the copy. A new setting must be added here too.
    AnimationButton(const AnimationButton& other)
        : CloneableComponent(other), maxSize(other.maxSize), minSize(other.minSize), duration(other.duration),
          ignoreAnimate(other.ignoreAnimate) {}

    float maxSize = 1.08f;
    float minSize = 0.92f;
    // Length of one step; a release plays three.
    float duration = 0.1f;
    bool ignoreAnimate = false;

    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void awake() override;
    void onEnable() override { Restore(); }
    void onDisable() override { Restore(); }

private:
    bool CanAnimate() const;
    void Restore();
    void Stop();
    engine::Tween ScaleTo(float size, double delay);

    engine::Vector3 initialScale_{1.0f};
    engine::Weak<engine::Button> button_;
    std::vector<engine::Tween> running_;
};

} // namespace framework
