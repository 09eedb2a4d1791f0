#include "game/player/player_handler_attack.h"

#include "engine/core/engine.h"

namespace game {

void PlayerHandlerAttack::CounterAttack(const std::function<void()>& onComplete) {
    timeAttackCounter -= static_cast<float>(engine().time().deltaTime);
    if (timeAttackCounter <= 0.0f) {
        canAttack = false;
        isAttacking = true;
        // Re-armed: the next attack needs a new press.
        canAttack = true;
        isAttacking = false;
        if (onComplete) {
            onComplete();
        }
    }
}

} // namespace game
