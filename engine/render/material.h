#pragma once

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The outline hook. A material with one of these shaders is no surface: the window draws nothing for a mask and,
// for a fill, an outline round the renderer's silhouette in the material's colour, kOutlineWidthProperty pixels
// wide (kDefaultOutlineWidth when unset). An outline service outlines a renderer by appending such materials to
// its list (assets "Outline Fill" and "Outline Mask" made with these shaders) and ends it by taking them off.
inline constexpr std::string_view kOutlineFillShader = "Outline/Fill";
inline constexpr std::string_view kOutlineMaskShader = "Outline/Mask";
inline constexpr std::string_view kOutlineWidthProperty = "_OutlineWidth";
inline constexpr float kDefaultOutlineWidth = 3.0f;

// A surface look: a name, the shader it is drawn with, and the named values scripts set on it (float properties
// such as "_ShineLocation", texture offsets such as "_MainTex"). Renderers share materials by pointer; the asset
// store hands out materials it has in its catalogue (AssetStore::addMaterial), one shared copy per load.
class Material : public Asset {
public:
    explicit Material(std::string name, std::string shader = "Standard")
        : Asset(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return key(); }
    void setShaderName(std::string shader) { shader_ = std::move(shader); }
    bool isOutlineFill() const { return shader_ == kOutlineFillShader; }
    bool isOutline() const { return isOutlineFill() || shader_ == kOutlineMaskShader; }
    const std::string& shaderName() const { return shader_; }

    void setFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // 0 when never set.
    float getFloat(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
    Vector2 getTextureOffset(std::string_view property) const;
    // The sprite key shown by a texture property ("_MainTex" is the main texture); empty when none is set.
    void setTexture(std::string_view property, std::string key);
    std::string getTexture(std::string_view property) const;

    // The base colour a window draws the surface with.
    Color color = Color::white();
    // The sprite key of the main texture; empty when none is set.
    std::string mainTexture;

private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, std::string, std::less<>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace engine
