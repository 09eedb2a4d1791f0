/*
 * Keeps one heap-allocated Shader per name, so references from add() and pointers from find() stay
 * valid as more shaders are added.
 */
#include "engine/render/shader.h"

#include "engine/core/engine.h"

namespace engine {

ShaderLibrary& ShaderLibrary::of(Engine& engine) {
    return engine.extension<ShaderLibrary>();
}

Shader& ShaderLibrary::add(const std::string& name) {
    // Indexing inserts a null pointer for a new name, which the next check fills; a known name
    // keeps its shader and its level.
    auto& slot = shaders_[name];
    if (!slot) {
        slot = std::make_unique<Shader>(name);
    }
    return *slot;
}

Shader* ShaderLibrary::find(std::string_view name) const {
    const auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second.get();
}

} // namespace engine
