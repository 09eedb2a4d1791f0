#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// Whether the rat stands on something: a ray straight down from the front point, else from the back point.
class GroundCheck : public engine::Component {
public:
    bool isGrounded = false;
    engine::Weak<engine::GameObject> groundCheckFront;
    engine::Weak<engine::GameObject> groundCheckBack;
    float groundCheckDistance = 5.0f;
    engine::LayerMask groundLayer = engine::kAllLayers;

    void CheckGround();
    bool IsGrounded() const { return isGrounded; }

private:
    bool hitsFrom(const engine::Weak<engine::GameObject>& point) const;
};

} // namespace game
