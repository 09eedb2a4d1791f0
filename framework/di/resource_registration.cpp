/*
 * Loads a template synchronously, checks its root and returns an independent copy of it.
 */
#include "framework/di/resource_registration.h"

#include "engine/core/engine.h"

namespace framework::di {

engine::GameObject& CopyBuiltInTemplate(Scope& scope, const std::string& path, engine::GameObject* parent,
                                        bool (*hasComponent)(const engine::GameObject&)) {
    auto store = scope.Resolve<engine::AssetStore>();
    auto handle = store->loadAsset<engine::ObjectTemplate>(path);
    store->completeNow(handle);
    auto asset = handle.result();
    const engine::GameObject* original = asset ? asset->root() : nullptr;
    // The null test comes first because hasComponent takes a reference; a template that failed to
    // load and one without the component give the same error.
    if (!original || !hasComponent(*original)) {
        // The throw skips the release further down, so the handle is given back here.
        store->release(handle);
        throw ResolveError(path + " not found");
    }
    engine::GameObject& copy = store->engine().instantiate(*original, parent);
    // The copy stands on its own; the template need not stay loaded for it.
    store->release(handle);
    return copy;
}

} // namespace framework::di
