/*
 * Looks up a material's named values without inserting anything on a read, and routes one texture
 * property to the public mainTexture field.
 */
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

namespace {
constexpr std::string_view kMainTextureProperty = "_MainTex";
}

void Material::setTexture(std::string_view property, std::string key) {
    // A second copy in textures_ could drift apart from mainTexture, which callers may also assign
    // directly; getTexture makes the same detour.
    if (property == kMainTextureProperty) {
        mainTexture = std::move(key);
        return;
    }
    textures_[std::string(property)] = std::move(key);
}

std::string Material::getTexture(std::string_view property) const {
    if (property == kMainTextureProperty) {
        return mainTexture;
    }
    const auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

} // namespace engine
