#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"

#include <vector>

namespace game {

// One seat of the restaurant: where the customer sits (with the seat's facing), where its dish stands and where
// the chef stands to serve it.
struct EatPos {
    engine::Weak<engine::GameObject> sitPos;
    engine::Weak<engine::GameObject> foodPos;
    engine::Weak<engine::GameObject> servePos;
};

// The restaurant's seats. `eatPos` holds the free seats only, shared by every customer: a customer takes its
// entry out when it sits down and puts a copy back at the end when it leaves.
class CustomerSitPos : public engine::CloneableComponent<CustomerSitPos> {
public:
    std::vector<EatPos> eatPos;
    engine::Weak<engine::GameObject> door;
    std::vector<engine::Weak<engine::GameObject>> chairs;
    float offSetFoward = 2.0f;
    float offSetUp = 2.0f;

    // Authoring: one seat per chair, from the chair's "Point_CharNPC" child, the food point in front of it and
    // above it (the serve points are set by hand afterwards). The old seats' objects are destroyed.
    void GenerateSitPos();
    // Authoring: raises every seat's sit point.
    void PlusOffSetYForSit(float offset);
};

} // namespace game
