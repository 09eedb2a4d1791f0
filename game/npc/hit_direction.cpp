/*
 * Sorts a hit into four reactions by the angle to the dealer, and by the sign of a cross product
 * for hits from the side.
 */
#include "game/npc/hit_direction.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

float hitAngleDegrees(engine::Vector3 a, engine::Vector3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

} // namespace

int HitReactionIndex(engine::Vector3 forward, engine::Vector3 toDealer) {
    const float theta = hitAngleDegrees(forward, toDealer);
    // The vertical part of forward cross toDealer: with forward (0, 0, 1), a dealer at (1, 0, 0)
    // gives 1 and index 2, one at (-1, 0, 0) gives -1 and index 3.
    const float side = toDealer.x * forward.z - toDealer.z * forward.x;
    if (theta <= 45.0f) {
        return 0;
    }
    if (theta < 135.0f) {
        return side < 0.0f ? 3 : 2;
    }
    if (theta == 135.0f) {
        return 0;
    }
    return 1;
}

} // namespace game
