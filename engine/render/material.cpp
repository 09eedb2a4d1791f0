#include "engine/render/material.h"

namespace engine {

float Material::getFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Vector2 Material::getTextureOffset(std::string_view property) const {
    const auto it = offsets_.find(property);
    return it == offsets_.end() ? Vector2{0.0f} : it->second;
}

} // namespace engine
