#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"

namespace game {

// A character's controller that its field of view reports to: the nearest target it sees, ten times a second
// while one is in sight. Losing sight is not reported; the chases read the field of view for that.
class IUseFOV {
public:
    virtual ~IUseFOV() = default;
    virtual engine::GameObject* target() const = 0;
    virtual void target(engine::GameObject* value) = 0;
    virtual void SetTarget(engine::GameObject* target) = 0;
};

} // namespace game
