/*
 * Splits the arc into a rise and a fall, then spreads the horizontal distance over their total
 * time.
 */
#include "template/utils/motion_projectiles_util.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace apptemplate::MotionProjectilesUtil {

glm::vec2 CalculateProjectileVelocityVector2D(glm::vec2 top, glm::vec2 source, glm::vec2 target, glm::vec2 gravity) {
    const float g = glm::length(gravity);
    // Speed is sqrt(2 * g * height), so g 10 and a 5-unit rise give 10; top must not be below
    // either end.
    const float up = std::sqrt(2.0f * g * (top.y - source.y));
    const float down = std::sqrt(2.0f * g * (top.y - target.y));
    const float time = (up + down) / g;
    const float dx = target.x - source.x;
    return {std::abs(dx) / time * (dx < 0.0f ? -1.0f : 1.0f), up};
}

} // namespace apptemplate::MotionProjectilesUtil
