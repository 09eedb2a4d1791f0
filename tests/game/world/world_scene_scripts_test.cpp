/*
 * Exercises the small scripts that world objects carry: an orbit camera, a touch area, shader
 * levels, scrolling textures, sprite shadows and a native-ad holder. Most tests add a component by
 * hand, feed it scripted input or settings, step the engine frame by frame and compare the result
 * with figures worked out at 60 frames a second. One test builds the scripts from a world file
 * instead, to check that their fields and references are read. The ad holder has a fixture of its
 * own, because it needs the simulated AdMob.
 */
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touchscreen.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/world/world_layout.h"
#include "game/world/world_scene_scripts.h"
#include "engine/ui/rect_transform.h"
#include "sdk/admob/admob_fixture.h"
#include "sdk/native/ad_native_object.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

class SceneScripts : public ::testing::Test {
protected:
    void SetUp() override { source = engine::InputSystem::of(engine).addSource(script); }

    // The log comes first so that it is already capturing while the engine is built and still is
    // while it is torn down. The connection is destroyed before the script and the engine it
    // joins.
    engine::LogCapture log;
    engine::Engine engine;
    engine::ScriptedInput script;
    engine::Connection source;
};

TEST_F(SceneScripts, TheMouseOrbitCameraTurnsRoundItsFocusWhileTheButtonIsHeldAndTheWheelMovesItAlongItsView) {
    engine::GameObject& camera = engine.createObject("Camera");
    camera.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& orbit = camera.addComponent<CameraPanAndRotate>();
    // No focus was set, so the first step must supply one: an object named Focus at the origin,
    // ten units from the camera.
    engine.step();
    ASSERT_TRUE(orbit.focus);
    EXPECT_EQ(orbit.focus->name(), "Focus");
    EXPECT_EQ(orbit.focus->transform().position(), engine::Vector3{0.0f});

    // 10 pixels right with the button held: "Mouse X" 1, so 150 degrees a second for one frame.
    const std::int64_t now = script.framesFed();
    script.press(now, "<Mouse>/leftButton").set(now, "<Mouse>/delta", engine::Vector2{10.0f, 0.0f});
    engine.step();
    const engine::Vector3 p = camera.transform().position();
    EXPECT_NEAR(glm::length(p), 10.0f, 1e-3f) << "stays at its distance from the focus";
    // The camera starts at z = -10, where this angle is 0. One frame turns it by 150 / 60 = 2.5
    // degrees, which puts it near (-0.44, 0, -9.99).
    EXPECT_NEAR(glm::degrees(std::atan2(-p.x, -p.z)), 150.0f / 60.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);

    // The wheel does nothing while the button is held, and moves the camera along its view once released.
    script.set(script.framesFed(), "<Mouse>/scroll", engine::Vector2{0.0f, 10.0f});
    engine.step();
    EXPECT_NEAR(glm::length(camera.transform().position()), 10.0f, 1e-3f);
    const engine::Vector3 before = camera.transform().position();
    const engine::Vector3 forward = camera.transform().forward();
    script.release(script.framesFed(), "<Mouse>/leftButton")
        .set(script.framesFed(), "<Mouse>/scroll", engine::Vector2{0.0f, 10.0f});
    engine.step();
    const engine::Vector3 moved = camera.transform().position() - before;
    // One frame of this wheel input moves the camera 100 / 60, about 1.67 units; the positive dot
    // product below fixes the direction as forward.
    EXPECT_NEAR(glm::length(moved), 100.0f / 60.0f, 1e-3f);
    EXPECT_GT(glm::dot(moved, forward), 0.0f);
}

TEST_F(SceneScripts, TheTouchAreaCountsItsPointersAndFollowsTheTrackedTouch) {
    auto& zone = engine.createObject("TouchZone").addComponent<CameraTouchZone>();
    engine::PointerEventData down;
    down.pointerId = -3; // a negative id is taken complemented
    zone.onPointerDown(down);
    EXPECT_EQ(zone.touchCount, 1);
    // The complement of -3 is 2, since ~x equals -x - 1.
    EXPECT_EQ(zone.firstTouchId, 2);
    EXPECT_TRUE(log.contains("-3"));
    down.pointerId = 1;
    zone.onPointerDown(down);
    EXPECT_EQ(zone.secondTouchId, 1);

    // The device reports one touch only: the tracked index falls back to it.
    auto& touches = engine::Touchscreen::of(engine).touches;
    touches = {{7, {120.0f, 80.0f}, engine::TouchPhase::Moved}};
    engine.step();
    EXPECT_EQ(zone.mode, CameraTouchZone::Mode::Rotate);
    // The stored ids 2 and 1 both lie past the end of a list with one entry, so the index becomes
    // 0.
    EXPECT_EQ(zone.trackedTouch, 0);
    EXPECT_EQ(zone.touchPosition, (engine::Vector2{120.0f, 80.0f}));
    touches[0] = {7, {300.0f, 300.0f}, engine::TouchPhase::Stationary};
    engine.step();
    EXPECT_EQ(zone.touchPosition, (engine::Vector2{120.0f, 80.0f})) << "a touch at rest is not stored again";

    // The count goes down with each release, even for the same pointer, from 2 to 0; the mode
    // follows in the next step.
    zone.onPointerUp(down);
    zone.onPointerUp(down);
    engine.step();
    EXPECT_EQ(zone.touchCount, 0);
    EXPECT_EQ(zone.mode, CameraTouchZone::Mode::None);
}

TEST_F(SceneScripts, TheStudioShadersSwitchBetweenTheNormalAndTheFallbackLevel) {
    auto& shaders = engine::ShaderLibrary::of(engine);
    EXPECT_FALSE(VantrelStudio::IsFallbackShader(shaders));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "VantrelStudio: Cannot find VantrelStudio/Standard"));

    engine::Shader& standard = shaders.add("VantrelStudio/Standard");
    engine::Shader& triplanar = shaders.add("VantrelStudio/Triplanar");
    engine::Shader& other = shaders.add("Standard");
    // A newly added shader has a limit of -1, which means that none is set and must not be read as
    // a low level.
    EXPECT_FALSE(VantrelStudio::IsFallbackShader(shaders)) << "no level set";
    VantrelStudio::SetFallbackShader(shaders);
    EXPECT_EQ(standard.maximumLOD, 100);
    EXPECT_EQ(triplanar.maximumLOD, 100);
    EXPECT_EQ(other.maximumLOD, -1) << "only the studio's shaders";
    EXPECT_TRUE(VantrelStudio::IsFallbackShader(shaders));
    VantrelStudio::SetNormalShader(shaders);
    EXPECT_EQ(triplanar.maximumLOD, 200);
    EXPECT_FALSE(VantrelStudio::IsFallbackShader(shaders));
    struct Case {
        int lod;
        bool fallback;
    };
    // The cases sit on both edges of the range: 1 to 199 counts as fallback, while 0 and 200 do
    // not.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{199, true}, Case{200, false}}) {
        VantrelStudio::SetShaderLOD(shaders, c.lod);
        EXPECT_EQ(VantrelStudio::IsFallbackShader(shaders), c.fallback) << c.lod;
    }
}

TEST(VantrelStudioTextures, EachKindNamesItsShaderProperty) {
    struct Case {
        AnimatedTexture kind;
        const char* property;
    };
    // No single rule leads from enumerator to property: SpecularMap swaps Map for Tex,
    // Layer2Texture is shortened to Layer2Tex, and TransparencyMaskText stays whole. A new kind
    // therefore needs its name spelt out.
    for (const Case c : {Case{AnimatedTexture::MainTexture, "_MainTex"}, Case{AnimatedTexture::SpecularMap, "_SpecularTex"},
                         Case{AnimatedTexture::TransparencyMaskText, "_TransparencyMaskText"},
                         Case{AnimatedTexture::HeightColorsTex, "_HeightColorsTex"},
                         Case{AnimatedTexture::Layer2Texture, "_Layer2Tex"}}) {
        EXPECT_EQ(VantrelStudioAnimateTexture::PropertyName(c.kind), c.property);
    }
}

TEST_F(SceneScripts, AnimatedTexturesScrollWrappedAndPlayTheirFrames) {
    engine::GameObject& screen = engine.createObject("Screen");
    // Kept inactive until its materials and entries are set, because the entries are checked when
    // the component starts.
    screen.setActive(false);
    auto plain = std::make_shared<engine::Material>("Plain");
    plain->setTextureOffset("_MainTex", {0.85f, 0.0f});
    auto triplanar = std::make_shared<engine::Material>("Rock", "VantrelStudio/Triplanar");
    screen.addComponent<engine::MeshRenderer>().setMaterials({plain, triplanar, nullptr});
    auto& animate = screen.addComponent<VantrelStudioAnimateTexture>();
    // Sets neither material nor texture and so relies on the defaults, index 0 and the main
    // texture.
    VantrelStudioAnimateTexture::Entry scroll;
    scroll.speed = {6.0f, 0.0f};
    VantrelStudioAnimateTexture::Entry rock;
    rock.matIndex = 1;
    rock.texture = AnimatedTexture::DetailMap;
    rock.speed = {0.0f, 60.0f};
    VantrelStudioAnimateTexture::Entry flip;
    flip.matIndex = 0;
    flip.texture = AnimatedTexture::EmissiveMap;
    flip.FPS = 30;
    flip.frames = {"f0", "f1", "f2"};
    VantrelStudioAnimateTexture::Entry wrong;
    wrong.matIndex = 5;
    VantrelStudioAnimateTexture::Entry empty;
    empty.matIndex = 2;
    animate.entries = {scroll, rock, flip, wrong, empty};
    screen.setActive(true);
    engine.step(); // starts, and runs its first frame
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "VantrelStudio: Invalid material index 5"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "VantrelStudio: Null material at index 2"));
    // A faulty entry is logged and switched off, while the valid ones in the same list go on
    // playing.
    EXPECT_FALSE(animate.entries[3].enabled);
    // Not set above: it follows from the shader of material 1 and goes with the wrap at 32 checked
    // below, where the plain material wraps at 1.
    EXPECT_TRUE(animate.entries[1].triplanar);

    engine.runFrames(2); // 6 units a second for three frames: 0.3 from 0.85, wrapped past 1
    EXPECT_NEAR(plain->getTextureOffset("_MainTex").x, 0.15f, 1e-3f);
    EXPECT_NEAR(triplanar->getTextureOffset("_DetailTex").y, 3.0f, 1e-3f) << "a triplanar offset wraps at 32";
    // 60 units a second is one unit per frame: 3 after three frames, 32 after these, which wraps
    // to 0, and 1 after the 33rd.
    engine.runFrames(29);
    EXPECT_NEAR(triplanar->getTextureOffset("_DetailTex").y, 0.0f, 1e-3f);
    engine.runFrames(1);
    EXPECT_NEAR(triplanar->getTextureOffset("_DetailTex").y, 1.0f, 1e-3f);
    // 33 frames at 60 a second show 16 frames of the 30-a-second flip book: 16 mod 3.
    EXPECT_EQ(plain->getTexture("_EmissiveTex"), "f1");
}

TEST_F(SceneScripts, ASpriteShadowShowsTheSameSpriteAtItsOffsetInTheShadowsLook) {
    engine::GameObject& coin = engine.createObject("Coin");
    coin.setActive(false);
    auto& sprite = coin.addComponent<engine::SpriteRenderer>();
    sprite.spriteKey = "icon_coin";
    auto& shadow = coin.addComponent<ShadowController>();
    shadow.offset = {0.1f, -0.2f, 0.0f};
    shadow.shadowMaterial = std::make_shared<engine::Material>("Shadow");
    shadow.ShadowColor = {0.0f, 0.0f, 0.0f, 0.4f};
    coin.setActive(true);
    engine.step();
    // The shadow object is made by the first step as a child of the coin, so it moves along with
    // it.
    engine::GameObject* made = shadow.Shadow();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &coin);
    const auto* copy = made->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->spriteKey, "icon_coin");
    EXPECT_EQ(copy->material(), shadow.shadowMaterial.get());
    EXPECT_FLOAT_EQ(copy->color.a, 0.4f);
    // Pushes the shadow away; the next step must put it back, so applying the offset once at
    // creation would not do.
    made->transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    engine.step();
    EXPECT_EQ(made->transform().localPosition(), shadow.offset) << "kept at the offset";
}

TEST_F(SceneScripts, TheWorldFileNamesTheSceneScriptsWithTheirFields) {
    const WorldLayout layout = WorldLayout::Parse(R"({"materials": {"Shadow": [0, 0, 0, 0.5]}, "objects": [
        {"name": "Cam", "components": [{"type": "CameraPanAndRotate", "rotateSpeed": 90, "focus": "Coin"}]},
        {"name": "Ad", "components": [{"type": "NativeTest", "id": 2}]},
        {"name": "Tv", "shape": "Quad", "components": [{"type": "VantrelStudioAnimateTexture", "entries": [
            {"matIndex": 0, "texture": "EmissiveMap", "speed": [0.5, 0], "FPS": 12, "frames": ["a", "b"]}]}]},
        {"name": "ShadowLook", "shape": "Quad", "material": "Shadow"},
        {"name": "Coin", "components": [{"type": "ShadowController", "offset": [0, -0.1, 0],
                                         "shadowMaterial": "ShadowLook"}]},
        {"name": "Touch", "components": [{"type": "CameraTouchZone"}]}]})",
                                                  "scripts");
    engine::Scene& scene = engine.scenes().activeScene();
    layout.Build(scene);
    const auto& cam = *scene.find("Cam")->getComponent<CameraPanAndRotate>();
    EXPECT_FLOAT_EQ(cam.rotateSpeed, 90.0f);
    // Coin stands later in the file than Cam, so the reference can only be resolved once the
    // objects after it have been made.
    EXPECT_EQ(cam.focus.get(), scene.find("Coin"));
    EXPECT_EQ(scene.find("Ad")->getComponent<NativeTest>()->id, 2);
    const auto& tv = *scene.find("Tv")->getComponent<VantrelStudioAnimateTexture>();
    ASSERT_EQ(tv.entries.size(), 1u);
    EXPECT_EQ(tv.entries[0].texture, AnimatedTexture::EmissiveMap);
    EXPECT_EQ(tv.entries[0].frames, (std::vector<std::string>{"a", "b"}));
    const auto& shadow = *scene.find("Coin")->getComponent<ShadowController>();
    ASSERT_NE(shadow.shadowMaterial, nullptr);
    // The field names an object, ShadowLook, and the component receives the material that object
    // is shown with.
    EXPECT_EQ(shadow.shadowMaterial->name(), "Shadow");
    EXPECT_NE(scene.find("Touch")->getComponent<CameraTouchZone>(), nullptr);

    // An unknown texture name must stop the build. Parse stands outside EXPECT_THROW, so this file
    // has to parse and the error has to come from Build.
    const WorldLayout wrong = WorldLayout::Parse(R"({"objects": [{"name": "Tv", "components": [
        {"type": "VantrelStudioAnimateTexture", "entries": [{"texture": "Glow"}]}]}]})", "scripts");
    EXPECT_THROW(wrong.Build(scene), WorldLayoutError);
}

// The native-ad holder with the kit's simulated AdMob.
class NativeHolder : public sdk::testing::AdMobFixture {};
using sdk::AD_TYPE;
using sdk::AdNativeObject_UI;

TEST_F(NativeHolder, ShowsItsNativeUnitOnceTheKitHasOneLoadedAndStopsWaitingWhenDisabled) {
    startAdMob(single(AD_TYPE::Native));
    engine::GameObject& holder = engine->createObject("NativeHolder");
    // Inactive while it is put together, so that enabling it below is the moment at which the wait
    // begins.
    holder.setActive(false);
    holder.addComponent<engine::RectTransform>();
    auto& test = holder.addComponent<NativeTest>();
    test.id = 0;
    EXPECT_FALSE(test.IsWaiting());
    holder.setActive(true);
    // The wait starts inside setActive itself, before a frame has run.
    EXPECT_TRUE(test.IsWaiting());
    // Two frames are enough for the simulated unit to be found and shown, which ends the wait.
    frames(2);
    EXPECT_FALSE(test.IsWaiting()) << "shown";
    ASSERT_EQ(holder.childCount(), 1u) << "the native view placed under the holder";
    EXPECT_NE(holder.getComponentInChildren<AdNativeObject_UI>(), nullptr);

    holder.setActive(false);
    EXPECT_FALSE(test.IsWaiting());
}

} // namespace
} // namespace game
