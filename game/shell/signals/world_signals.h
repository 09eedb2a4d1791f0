/*
 * Defines the signals for a line between two transforms, the steps of a teleport and the removal
 * of an NPC target.
 */
#pragma once

#include "engine/scene/weak.h"

#include <string>

namespace engine {
class Transform;
}

namespace game {

struct EnableLineRendererSignal {
    engine::Weak<engine::Transform> StartPoint;
    engine::Weak<engine::Transform> EndPoint;
};

struct DisableLineRendererSignal {};

struct OnStartTeleport {
    float TimeToTeleport = 0.0f;
};

struct OnSetUpTeleport {
    std::string TeleportName;
};

struct OnCompleteTeleport {};

struct RemoveNpcTarget {};

} // namespace game
