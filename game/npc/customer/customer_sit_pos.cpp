/*
 * Builds a sitting point and a food point for each usable chair and keeps them in eatPos.
 * Generating again first destroys the earlier points, so references held to them go stale.
 */
#include "game/npc/customer/customer_sit_pos.h"

#include "engine/core/engine.h"
#include "engine/scene/transform.h"

#include <string>

namespace game {

void CustomerSitPos::GenerateSitPos() {
    for (const EatPos& seat : eatPos) {
        // Either point leads to the group object above it; destroying that group removes both.
        engine::GameObject* point = seat.foodPos ? seat.foodPos.get() : seat.sitPos.get();
        if (engine::Transform* parent = point ? point->transform().parent() : nullptr) {
            engine().destroy(parent->gameObject());
        }
    }
    eatPos.clear();
    for (const auto& entry : chairs) {
        engine::GameObject* chair = entry.get();
        engine::GameObject* anchor = chair ? chair->findChild("Point_CharNPC") : nullptr;
        if (!anchor) {
            continue;
        }
        // Numbered by seats made, not by chairs: if the second of three chairs has no anchor, the
        // third becomes EatPos1.
        engine::GameObject& group = engine().createObject("EatPos" + std::to_string(eatPos.size()), &gameObject());
        engine::GameObject& pos = engine().createObject("Pos", &group);
        pos.transform().setPositionAndRotation(anchor->transform().position(), anchor->transform().rotation());
        engine::GameObject& food = engine().createObject("FoodPos", &group);
        const engine::Transform& p = pos.transform();
        food.transform().setPositionAndRotation(p.position() + p.forward() * offSetFoward + p.up() * offSetUp,
                                                p.rotation());
        eatPos.push_back(EatPos{&pos, &food, nullptr});
    }
}

// Adds to the present height, so two calls with 0.1 raise the seats by 0.2. Food points stay put.
void CustomerSitPos::PlusOffSetYForSit(float offset) {
    for (const EatPos& seat : eatPos) {
        if (engine::GameObject* sit = seat.sitPos.get()) {
            sit->transform().setPosition(sit->transform().position() + engine::Vector3{0.0f, offset, 0.0f});
        }
    }
}

} // namespace game
