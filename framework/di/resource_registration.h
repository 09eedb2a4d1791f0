#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"
#include "framework/di/injectable_component.h"

#include <memory>
#include <string>

namespace framework {

namespace di {

// Built-in object templates are the asset store's templates, their resource path being their key. A copy of the
// one at the path, taken at once, as a root of the active scene or under the parent; it must have a T on its
// root, else the path counts as missing and ResolveError says "<path> not found".
engine::GameObject& CopyBuiltInTemplate(Scope& scope, const std::string& path, engine::GameObject* parent,
                                        bool (*hasComponent)(const engine::GameObject&));

template <typename T>
bool HasComponent(const engine::GameObject& object) {
    return object.getComponent<T>() != nullptr;
}

// A component lives as long as its object; the container only refers to it.
template <typename T>
std::shared_ptr<T> Borrowed(T& component) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &component);
}

} // namespace di

// The registration of a component made on a new scene object, which can still be told where to place it.
template <typename T>
class ComponentRegistrationBuilder {
public:
    ComponentRegistrationBuilder(di::RegistrationBuilder<T> registration,
                                 std::shared_ptr<engine::Weak<engine::GameObject>> parent)
        : registration_(registration), parent_(std::move(parent)) {}

    template <typename I>
    ComponentRegistrationBuilder& As() {
        registration_.template As<I>();
        return *this;
    }
    ComponentRegistrationBuilder& AsSelf() { return As<T>(); }
    ComponentRegistrationBuilder& AsImplementedInterfaces() {
        registration_.AsImplementedInterfaces();
        return *this;
    }
    // The new object goes under this parent; it must still exist when T is first resolved.
    ComponentRegistrationBuilder& UnderTransform(engine::Transform& parent) {
        *parent_ = engine::Weak<engine::GameObject>(&parent.gameObject());
        return *this;
    }

private:
    di::RegistrationBuilder<T> registration_;
    std::shared_ptr<engine::Weak<engine::GameObject>> parent_;
};

namespace ContainerExtensions {

// Registers T as the T on a copy of the built-in template at the path, made when first resolved. Nothing in
// the copy is injected.
template <typename T>
di::RegistrationBuilder<T> RegisterResource(di::ContainerBuilder& builder, std::string path, di::Lifetime lifetime) {
    return builder.Register<T>(lifetime, [path = std::move(path)](di::Scope& scope) {
        engine::GameObject& copy = di::CopyBuiltInTemplate(scope, path, nullptr, &di::HasComponent<T>);
        return di::Borrowed(*copy.getComponent<T>());
    });
}

// Registers component T found on a new copy of the built-in template at the path, made when first resolved;
// every other injectable component of the copy is injected too (T itself through its registration).
template <typename T>
ComponentRegistrationBuilder<T> RegisterComponentInNewTemplateResource(di::ContainerBuilder& builder, std::string path,
                                                                       di::Lifetime lifetime) {
    auto parent = std::make_shared<engine::Weak<engine::GameObject>>();
    auto registration = builder.Register<T>(lifetime, [path = std::move(path), parent](di::Scope& scope) {
        engine::GameObject& copy = di::CopyBuiltInTemplate(scope, path, parent->get(), &di::HasComponent<T>);
        T& component = *copy.getComponent<T>();
        for (IInjectable* injectable : copy.getComponentsInChildren<IInjectable>(true)) {
            if (dynamic_cast<T*>(injectable) != &component) {
                injectable->InjectFrom(scope);
            }
        }
        return di::Borrowed(component);
    });
    return ComponentRegistrationBuilder<T>(registration, std::move(parent));
}

} // namespace ContainerExtensions

} // namespace framework
