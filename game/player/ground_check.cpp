/*
 * Refreshes isGrounded by casting rays down from two points, the back one only if the front one
 * misses; the flag keeps its last value between calls to CheckGround.
 */
#include "game/player/ground_check.h"

#include "engine/physics/physics_system.h"

namespace game {

// An unset point counts as a miss.
bool GroundCheck::hitsFrom(const engine::Weak<engine::GameObject>& point) const {
    const engine::GameObject* from = point.get();
    if (!from) {
        return false;
    }
    return engine::PhysicsSystem::of(engine())
        .raycast(from->transform().position(), -engine::kUp, groundCheckDistance, groundLayer,
                 engine::QueryTriggers::Ignore)
        .has_value();
}

void GroundCheck::CheckGround() {
    isGrounded = hitsFrom(groundCheckFront) || hitsFrom(groundCheckBack);
}

} // namespace game
