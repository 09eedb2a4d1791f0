/*
 * Builds an object's hierarchy path by walking up its parents.
 */
#include "framework/reflection/engine_extension.h"

namespace framework::ExtensionMethod {

std::string GetPath(const engine::Transform& transform) {
    std::string path = transform.gameObject().name();
    for (const engine::Transform* t = transform.parent(); t; t = t->parent()) {
        // Prepended because the walk meets the root last.
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

} // namespace framework::ExtensionMethod
