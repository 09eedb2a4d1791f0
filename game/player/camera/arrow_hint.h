#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// The arrow marker over an item; the item shows and hides it.
class ArrowHint : public engine::Component {
public:
    engine::Weak<engine::SphereCollider> sphereCollider;
    engine::Weak<engine::GameObject> recycleObject;

protected:
    void start() override { sphereCollider = gameObject().getComponent<engine::SphereCollider>(); }
};

} // namespace game
