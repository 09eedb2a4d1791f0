/*
 * Levels a tipped body to its heading and stops its spin, leaving kinematic bodies alone.
 */
#include "game/player/player_body_upright.h"

#include "engine/scene/transform.h"
#include "game/player/player_movement_controller.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void PlayerBodyUpright::straighten() {
    engine::Rigidbody* b = body.get();
    if (!b || b->isKinematic()) {
        return;
    }
    b->setAngularVelocity(engine::Vector3{0.0f});
    const float yaw = MovementMath::YawDegrees(transform().rotation());
    const engine::Quaternion upright = glm::angleAxis(glm::radians(yaw), engine::kUp);
    // The absolute value makes q and -q count as one rotation; tilts under about half a degree are
    // not rewritten.
    if (std::abs(glm::dot(upright, transform().rotation())) < 0.99999f) {
        transform().setRotation(upright);
    }
}

} // namespace game
