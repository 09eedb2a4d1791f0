/*
 * Defines the signals about the player: hits, death and revival, pursuit, safe zones, weapons and
 * skins. Those without fields only mark that something happened.
 */
#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

class BotBehaviourController;

struct ActiveRagdoll {
    bool active = false;
};

struct HitPlayer {
    HitPlayer() = default;
    HitPlayer(engine::Weak<engine::Transform> hitter, engine::Vector3 direction, float force)
        : hitter(hitter), direction(direction), force(force) {}
    // A weak reference, so a handler must check that the transform still exists.
    engine::Weak<engine::Transform> hitter;
    engine::Vector3 direction{0.0f};
    float force = 0.0f;
};

// PlayerDieState fires this first and OnPlayerRevive 4 s of game time later, before it returns to
// play.
struct OnPlayerDie {};
struct OnPlayerRevive {};

struct PlayerBeingChasedSignal {
    bool IsChase = false;
    engine::Weak<BotBehaviourController> Bot;
};

struct PlayerWarningSignal {
    bool IsWarning = false;
};

struct PlayerOnSafeZoneSignal {
    bool InSafeZone = false;
};

struct PlayerOffSafeZoneSignal {
    bool InSafeZone = false;
};

struct InteractNPC {};

struct WeaponBulletSignal {
    std::int32_t WeaponID = 0;
    std::int32_t BulletValue = 0;
    bool IsHaveBullet = false;
};

struct ChangeSkinSignal {
    std::int32_t SkinID = 0;
};

} // namespace game
