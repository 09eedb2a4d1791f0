#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace game {

// The attack timer: an attack lasts timeBetweenAttacks seconds of game time.
class PlayerHandlerAttack : public engine::Component {
public:
    bool canAttack = true;
    bool isAttacking = false;
    float timeBetweenAttacks = 0.5f;
    float timeAttackCounter = 0.0f;

    // One frame of the timer; when it runs out the timer re-arms and the completion runs.
    void CounterAttack(const std::function<void()>& onComplete);
};

} // namespace game
