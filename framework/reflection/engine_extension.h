#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <array>
#include <string>

namespace framework::ExtensionMethod {

// The names from the root down to the object, joined by "/".
std::string GetPath(const engine::Transform& transform);
inline std::string Path(const engine::GameObject& object) {
    return GetPath(object.transform());
}
inline std::string Path(const engine::Component& component) {
    return GetPath(component.transform());
}

// C++ has no numerics vector of its own; a plain array of components stands for one.
inline engine::Vector2 AsEngineVector2(const std::array<float, 2>& v) {
    return {v[0], v[1]};
}
inline engine::Vector3 AsEngineVector3(const std::array<float, 3>& v) {
    return {v[0], v[1], v[2]};
}

} // namespace framework::ExtensionMethod

namespace framework::EngineExtension {

inline engine::Color CloneAndSetAlpha(const engine::Color& color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

template <typename T>
T& GetOrAddComponent(engine::GameObject& object) {
    if (T* found = object.getComponent<T>()) {
        return *found;
    }
    return object.addComponent<T>();
}

template <typename T>
T& GetOrAddComponent(engine::Transform& transform) {
    return GetOrAddComponent<T>(transform.gameObject());
}

} // namespace framework::EngineExtension
