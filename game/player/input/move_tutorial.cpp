/*
 * Shows the tutorial stick while it is held and publishes how far it is pulled in the static
 * SuperJoystick::PullMagnitude. A press fixes the origin, drags measure from it, and a release
 * puts the value back to zero.
 */
#include "game/player/input/move_tutorial.h"

#include "engine/scene/game_object.h"
#include "game/player/input/super_joystick.h"
#include "game/player/input/ui_points.h"
#include "game/shell/ads/game_analytics.h"
#include "game/world/world_signals.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

void MoveTutorial::awake() {
    setShown(false);
    SuperJoystick::PullMagnitude = 0.0f;
}

void MoveTutorial::setShown(bool shown) {
    if (auto* image = joystickImage.get()) {
        image->color = shown ? engine::Color::white() : engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    }
    if (auto* bg = joystickBg.get()) {
        bg->gameObject().setActive(shown);
    }
}

void MoveTutorial::onPointerDown(const engine::PointerEventData&) {
    auto* bg = joystickBg.get();
    auto* rect = joystickRect.get();
    if (bg && rect) {
        bg->anchoredPosition = rect->anchoredPosition;
    }
    setShown(true);
    // The pull is measured from the stick's own screen position, not from where the finger landed.
    startPos = rect ? UiPoints::ScreenPositionOf(*rect) : engine::Vector2{0.0f};
    // The key is saved at once, so later presses and later runs find it and do not log again.
    if (preferences && !preferences->hasKey(kFirstTapKey)) {
        GameAnalytics::LogEventWithOneParam(std::string(kFirstTapKey));
        preferences->setInt(kFirstTapKey, 1);
        preferences->save();
    }
}

void MoveTutorial::onDrag(const engine::PointerEventData& event) {
    if (signalBus) {
        signalBus->Fire(TutorialSignal{TutorialType::TutorialMove});
    }
    const auto* stick = onScreenStick.get();
    const float range = stick ? stick->movementRange() : 0.0f;
    // With a range of 50, a drag 25 away gives 0.5 and one 80 away is held at 1. A missing stick
    // makes the range 0, which skips the division.
    SuperJoystick::PullMagnitude =
        range > 0.0f ? std::clamp(glm::length(event.position - startPos) / range, 0.0f, 1.0f) : 0.0f;
}

void MoveTutorial::onPointerUp(const engine::PointerEventData&) {
    setShown(false);
    SuperJoystick::PullMagnitude = 0.0f;
}

} // namespace game
