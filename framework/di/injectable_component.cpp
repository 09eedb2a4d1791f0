/*
 * Wires components to a scope through IInjectable, for an object already in place or for a new
 * copy, which is injected before the caller receives it.
 */
#include "framework/di/injectable_component.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace framework::di {

void InjectSceneObject(Scope& scope, engine::GameObject& object) {
    for (IInjectable* component : object.getComponentsInChildren<IInjectable>(true)) {
        component->InjectFrom(scope);
    }
}

engine::GameObject& InstantiateTemplate(Scope& scope, const engine::GameObject& original, engine::GameObject* parent) {
    engine::GameObject& copy = original.engine().instantiate(original, parent);
    InjectSceneObject(scope, copy);
    return copy;
}

} // namespace framework::di
