/*
 * Finds the scene scope whose container callers should use, by two routes that can give different
 * answers. GetCurrentContainer keeps its find in CurrentSceneContext and searches again only when
 * that is empty or not built, while ScopeForSceneObject caches nothing and chooses afresh on each
 * call. ScopeForSceneObject and the GetCurrentContainer without an engine read the weak list that
 * Track fills, so they see a scope only after it has been tracked.
 */
#include "framework/di/di_extensions.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace framework::DIExtensions {
namespace {

// Every scope built and not yet destroyed, so the search needs no engine passed in.
std::vector<engine::Weak<SceneScope>>& liveScopes() {
    static std::vector<engine::Weak<SceneScope>> scopes;
    return scopes;
}

SceneScope* search(engine::Engine& engine) {
    for (SceneScope* scope : engine.scenes().findObjectsOfType<SceneScope>()) {
        if (scope->IsBuilt()) {
            return scope;
        }
    }
    return nullptr;
}

std::shared_ptr<IDependencyContainer> resolveCurrent() {
    if (!CurrentSceneContext) {
        throw std::logic_error("No scene scope is loaded");
    }
    return CurrentSceneContext->Container().Resolve<IDependencyContainer>();
}

} // namespace

void Track(SceneScope& scope) {
    auto& scopes = liveScopes();
    // Expired entries are dropped only here, so code that reads the list has to test each entry
    // itself.
    std::erase_if(scopes, [](const auto& s) { return s.expired(); });
    scopes.emplace_back(&scope);
}

SceneScope* ScopeForSceneObject(engine::Engine& engine, const engine::GameObject* parent) {
    auto usable = [&engine](const engine::Weak<SceneScope>& scope) {
        return scope && scope->IsBuilt() && !scope->destroyRequested() && !scope->gameObject().destroyRequested() &&
               &scope->engine() == &engine;
    };
    const auto& scopes = liveScopes();
    if (parent) {
        const engine::Scene* scene = &parent->scene();
        for (const auto& scope : scopes) {
            if (usable(scope) && &scope->gameObject().scene() == scene) {
                return scope.get();
            }
        }
    }
    // Track appends, so walking backwards meets the newest scope first: with A tracked before B
    // and both usable, B is returned.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if (usable(*it)) {
            return it->get();
        }
    }
    return nullptr;
}

std::shared_ptr<IDependencyContainer> GetCurrentContainer(engine::Engine& engine) {
    if (!CurrentSceneContext || !CurrentSceneContext->IsBuilt()) {
        CurrentSceneContext = search(engine);
    }
    return resolveCurrent();
}

std::shared_ptr<IDependencyContainer> GetCurrentContainer() {
    if (!CurrentSceneContext || !CurrentSceneContext->IsBuilt()) {
        // Cleared first, so that when no tracked scope is built resolveCurrent reports that no
        // scene scope is loaded.
        CurrentSceneContext = nullptr;
        for (const auto& scope : liveScopes()) {
            if (scope && scope->IsBuilt()) {
                // The tracked scope only lends its engine; the search may settle on another scope
                // of that engine.
                CurrentSceneContext = search(scope->engine());
                break;
            }
        }
    }
    return resolveCurrent();
}

} // namespace framework::DIExtensions
