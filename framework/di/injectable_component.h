#pragma once

#include "engine/scene/component.h"
#include "framework/di/container.h"

namespace framework {

// A component the container can fill without knowing its class: scene objects are injected component by
// component through this.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(di::Scope& scope) = 0;
};

// Gives a component with an Inject member its InjectFrom: class Hud : public InjectableComponent<Hud> {...}.
template <typename Derived, typename Base = engine::Component>
class InjectableComponent : public Base, public IInjectable {
public:
    using Base::Base;
    void InjectFrom(di::Scope& scope) override { scope.Inject(static_cast<Derived&>(*this)); }
};

namespace di {

// Injects every injectable component of the object and of its children, inactive ones included.
void InjectSceneObject(Scope& scope, engine::GameObject& object);
// A copy of the template under `parent` (or a root of the active scene), injected.
engine::GameObject& InstantiateTemplate(Scope& scope, const engine::GameObject& original,
                                        engine::GameObject* parent = nullptr);

} // namespace di
} // namespace framework
