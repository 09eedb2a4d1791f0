#pragma once

#include "engine/scene/weak.h"
#include "framework/di/dependency_container.h"
#include "framework/di/scene_scope.h"

#include <memory>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace framework::DIExtensions {

// The current scene's scope. Searched for again only when empty or destroyed, so while an additive scene with
// its own scope is loaded, the scope found before it stays current.
inline engine::Weak<SceneScope> CurrentSceneContext;

// The current scope's own facade. Throws std::logic_error when no scene scope is loaded.
std::shared_ptr<IDependencyContainer> GetCurrentContainer();
// Searches the given engine's scenes when the cached scope is gone.
std::shared_ptr<IDependencyContainer> GetCurrentContainer(engine::Engine& engine);

// Callable on any object; the argument plays no part.
template <typename T>
std::shared_ptr<IDependencyContainer> GetCurrentContainer(const T&) {
    return GetCurrentContainer();
}

// The current scope's container itself.
template <typename T>
di::Scope& GetCurrentObjectResolver(const T&) {
    GetCurrentContainer();
    return CurrentSceneContext->Container();
}

// The scope that injects a scene object placed under `parent`: the scope of the parent's scene; with no parent,
// or a parent in a scene without a scope (the objects kept across loads), the scene scope built last and still
// alive, which is the world scene's ("Env") while it is loaded. Null when no scene scope is alive. Unlike
// GetCurrentContainer (which stays on the main scene's scope for presenters), this is how copies spawned into
// the world are wired to the world's bus and services, so their subscriptions end when the world unloads.
SceneScope* ScopeForSceneObject(engine::Engine& engine, const engine::GameObject* parent);

// Called by a scope once built, so GetCurrentContainer() can find the loaded scenes.
void Track(SceneScope& scope);

} // namespace framework::DIExtensions
