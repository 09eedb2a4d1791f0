#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A surface look: a name, the shader it is drawn with, and the named values scripts set on it (float properties
// such as "_ShineLocation", texture offsets such as "_MainTex"). Renderers share materials by pointer.
class Material {
public:
    explicit Material(std::string name, std::string shader = "Standard")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    const std::string& shaderName() const { return shader_; }

    void setFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // 0 when never set.
    float getFloat(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
    Vector2 getTextureOffset(std::string_view property) const;

    // The base colour a window draws the surface with.
    Color color = Color::white();
    // The sprite key of the main texture; empty when none is set.
    std::string mainTexture;

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector2, std::less<>> offsets_;
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace engine
