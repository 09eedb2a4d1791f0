#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace sdk {

// The toast shown when a requested ad is not ready. Each time it is shown it starts at its canvas's origin,
// fully opaque; then it rises and fades out in game time and hides itself once it is gone.
class NoAdPopUp : public engine::Component {
public:
    float _speed = 10.0f;
    static constexpr float kFadePerSecond = 0.7f;

    void activate();
    bool active() const;
    float alpha() const;
    // Offset from the canvas origin in canvas units, y downwards.
    float rise() const;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void findParts();

    engine::Weak<engine::CanvasGroup> _canvasGroup;
    engine::Weak<engine::RectTransform> rect_;
};

} // namespace sdk
