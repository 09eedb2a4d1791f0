#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"

#include <string_view>

namespace game::UIFind {

// The first object named `name` at or below `root` (depth first, inactive ones included), or null.
engine::GameObject* Named(engine::GameObject& root, std::string_view name);

// The component of type T on that object, or null.
template <typename T>
T* Component(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = Named(root, name);
    return found ? found->getComponent<T>() : nullptr;
}

// Fills an empty field from the object of that name below the view; a field set already stays.
template <typename T>
void Fill(engine::Weak<T>& field, engine::GameObject& root, std::string_view name) {
    if (field) {
        return;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        field = Named(root, name);
    } else {
        field = Component<T>(root, name);
    }
}

} // namespace game::UIFind
