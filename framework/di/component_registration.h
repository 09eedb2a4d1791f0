#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"

#include <memory>
#include <string>

namespace framework::ContainerExtensions {

// Registers component T, created (then filled through its Inject member) on a new scene object under `parent`
// when first resolved. The container does not own it: it lives as long as its object, so the parent must be
// kept for as long as the scope resolves T (the framework root is kept across loads).
template <typename T>
di::RegistrationBuilder<T> RegisterComponentOnNewGameObject(di::ContainerBuilder& builder, di::Lifetime lifetime,
                                                            engine::Transform& parent, std::string name = {}) {
    engine::Weak<engine::GameObject> root(&parent.gameObject());
    if (name.empty()) {
        name = std::string(di::typeOf<T>()->shortName);
    }
    return builder.Register<T>(lifetime, [root, name](di::Scope&) {
        if (!root) {
            throw di::ResolveError("The parent object of " + name + " is gone");
        }
        engine::GameObject& object = root->engine().createObject(name, root.get());
        T& component = object.addComponent<T>();
        return std::shared_ptr<T>(std::shared_ptr<void>(), &component);
    });
}

} // namespace framework::ContainerExtensions
