#pragma once

// Scene scripts of the world's dressing and developer tools: a mouse orbit camera, a touch area, a native-ad test
// holder, the studio shaders' level switch, scrolling and flip-book textures, and sprite shadows.
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/pointer_events.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Renderer;
class ShaderLibrary;
} // namespace engine

namespace game {

// An orbit camera for the mouse: the primary button held turns it round its focus, the wheel moves it along its
// view.
class CameraPanAndRotate : public engine::CloneableComponent<CameraPanAndRotate> {
public:
    engine::Weak<engine::GameObject> focus;
    float rotateSpeed = 150.0f;
    float scrollSpeed = 100.0f;

protected:
    void start() override;
    void update() override;
};

// A touch area: counts the pointers on it and, while one is down, follows the position of the touch it tracks.
class CameraTouchZone : public engine::CloneableComponent<CameraTouchZone>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    enum class Mode { None, Rotate };

    int touchCount = 0;
    int firstTouchId = 0;
    int secondTouchId = 0;
    Mode mode = Mode::None;
    int trackedTouch = 0;
    engine::Vector2 touchPosition{0.0f};

    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

protected:
    void update() override;
};

// A developer's holder for a native ad: once the kit has a native ad loaded, shows unit `id` stretched over it.
class NativeTest : public engine::CloneableComponent<NativeTest> {
public:
    std::int32_t id = 0;

    bool IsWaiting() const { return waiting_; }

protected:
    void onEnable() override { waiting_ = true; }
    void onDisable() override { waiting_ = false; }
    void update() override;

private:
    bool waiting_ = false;
};

// The studio shaders' level of detail: the normal look (200) or the cheaper fallback (100).
class VantrelStudio {
public:
    static constexpr std::string_view StandardShader = "VantrelStudio/Standard";
    static constexpr std::string_view TriplanarShader = "VantrelStudio/Triplanar";
    // The same two for the alternative render pipeline.
    static constexpr std::string_view StandardShaderPipeline = "VantrelStudio/URP/Standard";
    static constexpr std::string_view TriplanarShaderPipeline = "VantrelStudio/URP/Triplanar";
    static constexpr int NormalLOD = 200;
    static constexpr int FallbackLOD = 100;

    static void SetShaderLOD(engine::ShaderLibrary& shaders, int lod);
    static void SetNormalShader(engine::ShaderLibrary& shaders) { SetShaderLOD(shaders, NormalLOD); }
    static void SetFallbackShader(engine::ShaderLibrary& shaders) { SetShaderLOD(shaders, FallbackLOD); }
    static bool IsFallbackShader(const engine::ShaderLibrary& shaders);
};

// Which texture of a studio material an animated entry drives.
enum class AnimatedTexture : std::int32_t {
    MainTexture = 0,
    SpecularMap = 1,
    EmissiveMap = 2,
    DetailMap = 3,
    LightmapTex = 4,
    MatCapTexture = 5,
    NormalMap = 6,
    Layer1Texture = 7,
    Layer2Texture = 8,
    Layer3Texture = 9,
    TransparencyMaskText = 10,
    HeightColorsTex = 11,
    ShadowOverlayTex = 12,
    TopTex = 13,
    NormalTopTex = 14,
};
BOOST_DESCRIBE_ENUM(AnimatedTexture, MainTexture, SpecularMap, EmissiveMap, DetailMap, LightmapTex, MatCapTexture,
                    NormalMap, Layer1Texture, Layer2Texture, Layer3Texture, TransparencyMaskText, HeightColorsTex,
                    ShadowOverlayTex, TopTex, NormalTopTex)

// Scrolls textures of its renderer's materials and plays frame lists on them.
class VantrelStudioAnimateTexture : public engine::CloneableComponent<VantrelStudioAnimateTexture> {
public:
    struct Entry {
        int matIndex = 0;
        AnimatedTexture texture = AnimatedTexture::MainTexture;
        engine::Vector2 speed{0.0f};
        bool pingPong = false;
        float frequency = 1.0f;
        int FPS = 0;
        std::vector<std::string> frames;

        // Run-time state.
        bool enabled = true;
        bool triplanar = false;
        std::string property;
        engine::Vector2 offset{0.0f};
        int frame = 0;
        float frameTime = 0.0f;
        engine::MaterialRef material;
    };

    // "_" and the kind's name, with "Texture" and then "Map" shortened to "Tex" ("_MainTex", "_SpecularTex").
    static std::string PropertyName(AnimatedTexture texture);

    std::vector<Entry> entries;

protected:
    void start() override;
    void update() override;
};

// A flat shadow under a sprite: a child showing the same sprite in the shadow's material and colour, kept at the
// offset.
class ShadowController : public engine::CloneableComponent<ShadowController> {
public:
    engine::Vector3 offset{0.0f, -0.05f, 0.05f};
    engine::MaterialRef shadowMaterial;
    engine::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    engine::GameObject* Shadow() const { return shadow_.get(); }

protected:
    void start() override;
    void update() override;

private:
    engine::Weak<engine::GameObject> shadow_;
};

} // namespace game
