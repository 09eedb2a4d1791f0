#pragma once

#include "engine/core/math.h"

#include <glm/vec2.hpp>

namespace apptemplate::MotionProjectilesUtil {

// The launch velocity that peaks at top's height and lands at the target's height under gravity.
glm::vec2 CalculateProjectileVelocityVector2D(glm::vec2 top, glm::vec2 source, glm::vec2 target, glm::vec2 gravity);

} // namespace apptemplate::MotionProjectilesUtil
