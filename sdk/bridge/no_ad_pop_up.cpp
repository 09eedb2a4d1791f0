/*
 * Animates the toast: enabling it resets position, scale and opacity, and each frame then moves
 * and fades it until it disables itself. Activating a toast that is already visible does not
 * restart it.
 */
#include "sdk/bridge/no_ad_pop_up.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace sdk {

// Looks up only what is not held yet, so both awake and onEnable can call it.
void NoAdPopUp::findParts() {
    if (!_canvasGroup) {
        _canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    }
    if (!rect_) {
        rect_ = gameObject().getComponent<engine::RectTransform>();
    }
}

void NoAdPopUp::awake() {
    findParts();
}

void NoAdPopUp::activate() {
    gameObject().setActive(true);
}

bool NoAdPopUp::active() const {
    return gameObject().activeSelf();
}

float NoAdPopUp::alpha() const {
    return _canvasGroup ? _canvasGroup->alpha : 0.0f;
}

float NoAdPopUp::rise() const {
    // Rising makes the anchored y negative; the sign flip turns that into a positive distance.
    return rect_ ? -rect_->anchoredPosition.y : 0.0f;
}

void NoAdPopUp::onEnable() {
    findParts();
    if (rect_) {
        rect_->anchoredPosition = {0.0f, 0.0f};
    }
    transform().setLocalScale(engine::Vector3{1.0f});
    if (_canvasGroup) {
        _canvasGroup->alpha = 1.0f;
    }
}

void NoAdPopUp::update() {
    const float dt = engine().time().deltaTime;
    if (rect_) {
        rect_->anchoredPosition.y -= _speed * dt;
    }
    if (_canvasGroup) {
        // From full opacity, 0.7 per second reaches zero in about 1.43 seconds, a rise of some 14
        // units at the default speed.
        _canvasGroup->alpha -= kFadePerSecond * dt;
        if (_canvasGroup->alpha <= 0.0f) {
            gameObject().setActive(false);
        }
    }
}

} // namespace sdk
