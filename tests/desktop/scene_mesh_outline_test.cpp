/*
 * Each test builds a small scene, places a camera, steps the engine so that the scene takes
 * effect, then takes a picture off screen and checks single pixels. The helpers of the fixture
 * make the objects, and the engine owns them, so the tests hold only references. Sample points are
 * worked out from the picture's centre, (320, 180), plus metres times kPixelsPerMetre, with screen
 * y growing downward. A change to a mesh, a material list or the quality level is followed by
 * another step and another shot before its effect is checked.
 */
#include "engine/camera/camera.h"
#include "engine/core/quality.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "offscreen_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace desktoptest {
namespace {

using engine::Color;
using engine::Vector3;

// The colour seen through the camera where no shape is drawn.
const Rgb kBackground{41, 46, 56};

// Adds scene-building helpers to the offscreen fixture. The object `engine` and the namespace
// `engine` share a name: before `::` the compiler looks only for namespaces and types, so both can
// be used in one line.
class SceneMeshTest : public OffscreenTest {
protected:
    // Makes a new material on each call, so changing one shape's material cannot alter another's.
    engine::MaterialRef material(const std::string& name, Color color, std::string shader = "Standard") {
        auto m = std::make_shared<engine::Material>(name, std::move(shader));
        m->color = color;
        return m;
    }

    // The one name serves both as the object's name and as the renderer's mesh name. The shape
    // gets a single material, which a test can replace through the returned renderer.
    engine::MeshRenderer& shape(const std::string& mesh, Vector3 position, Color color) {
        engine::GameObject& o = engine.createObject(mesh);
        o.transform().setPosition(position);
        auto& renderer = o.addComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.setMaterials({material(mesh, color)});
        return renderer;
    }

    // With the default rotation the camera looks along +z, so a test that wants to see the origin
    // places it at negative z.
    void camera(Vector3 position, engine::Quaternion rotation = engine::identityRotation()) {
        engine::GameObject& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPositionAndRotation(position, rotation);
        o.addComponent<engine::Camera>();
    }
};

// At 60 degrees of vertical field of view, 10 m away, a metre is about 31 pixels of the 360.
constexpr float kPixelsPerMetre = 31.2f;

// The object has both a mesh name and a mesh filter. The filter's mesh must win, and each of its
// sub-meshes must take the material at its own index.
TEST_F(SceneMeshTest, AMeshFiltersMeshIsDrawnEachSubMeshInItsMaterial) {
    camera({0.0f, 0.0f, -10.0f});
    auto mesh = std::make_shared<engine::Mesh>("Sign");
    // Two squares side by side, facing the camera: x -2..0 and 0..2, y -1..1.
    mesh->setVertices({{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {2, 1, 0}, {2, -1, 0}});
    // Both sub-meshes are made before their triangles are filled in by index.
    mesh->setSubMeshCount(2);
    // The squares share vertices 2 and 3, the seam between them: the first uses 0 to 3, the second
    // 2 to 5.
    mesh->setTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->setTriangles({3, 2, 4, 3, 4, 5}, 1);
    auto& renderer = shape("Sphere", {0.0f, 0.0f, 0.0f}, Color::red()); // the name stands back for the filter
    // Replaces the single material that shape() gave. Entry 0 colours the left square and entry 1
    // the right one.
    renderer.setMaterials({material("Left", Color::red()), material("Right", Color::green())});
    renderer.gameObject().addComponent<engine::MeshFilter>().sharedMesh = mesh;
    engine.step();

    engine::Pixels shot = shoot();
    // One metre to either side of the centre is the middle of each square, far from the seam and
    // the outer edges.
    const Rgb left = rgbAt(shot, {320 - kPixelsPerMetre, 180});
    const Rgb right = rgbAt(shot, {320 + kPixelsPerMetre, 180});
    EXPECT_GT(left.r, 60);
    EXPECT_LT(left.g, 10);
    EXPECT_GT(right.g, 60);
    EXPECT_LT(right.r, 10);
    EXPECT_TRUE(near(rgbAt(shot, {320, 180 - 1.5f * kPixelsPerMetre}), kBackground)) << "a sphere would reach here";

    // A changed mesh is drawn as it is now: the seam moves to x = -1, so the right square reaches x = -0.5.
    mesh->setVertices({{-2, -1, 0}, {-2, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {2, 1, 0}, {2, -1, 0}});
    engine.step();
    shot = shoot();
    // This pixel, at x of about 304, lay in the red square before the change. Green here shows
    // that the new vertices are used with the old triangle lists.
    EXPECT_GT(rgbAt(shot, {320 - 0.5f * kPixelsPerMetre, 180}).g, 60);
}

TEST_F(SceneMeshTest, AnOutlineMaterialDrawsARimRoundTheSilhouetteUntilItIsTakenOff) {
    camera({0.0f, 0.0f, -10.0f});
    auto& cube = shape("Cube", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 1.0f});
    // A copy of the list, kept so that the outline can be taken off again by setting it back.
    const auto own = cube.materials();
    auto fill = material("Outline Fill", {1.0f, 1.0f, 0.0f, 1.0f}, std::string(engine::kOutlineFillShader));
    fill->setFloat(engine::kOutlineWidthProperty, 6.0f);
    auto mask = material("Outline Mask", Color::red(), std::string(engine::kOutlineMaskShader));
    // The cube's edge lies 0.5 m from the centre, near x = 335.6, and a rim of 6 pixels ends near
    // 341.6. The samples at 338.6 and 347.6 therefore fall inside and outside the rim.
    const engine::Vector2 justOutside{320 + 0.5f * kPixelsPerMetre + 3.0f, 180};
    const engine::Vector2 farOutside{320 + 0.5f * kPixelsPerMetre + 12.0f, 180};
    engine.step();
    const Rgb plainCentre = rgbAt(shoot(), {320, 180});
    EXPECT_TRUE(near(rgbAt(shoot(), justOutside), kBackground));

    // The cube's own material stays first and the outline materials are added after it, so the
    // surface is still drawn as before.
    auto outlined = own;
    outlined.push_back(fill);
    outlined.push_back(mask);
    cube.setMaterials(outlined);
    engine.step();
    engine::Pixels shot = shoot();
    EXPECT_TRUE(near(rgbAt(shot, justOutside), {255, 255, 0}));
    EXPECT_TRUE(near(rgbAt(shot, farOutside), kBackground)) << "six pixels wide";
    EXPECT_TRUE(near(rgbAt(shot, {320, 180}), plainCentre)) << "the mask and fill are no surfaces";

    cube.setMaterials(own);
    engine.step();
    EXPECT_TRUE(near(rgbAt(shoot(), justOutside), kBackground));
}

TEST_F(SceneMeshTest, ShadowsFallOnTheGroundOnlyAtQualityLevelsWithShadows) {
    // A quarter turn about x swings the view from +z to straight down. Screen right is then still
    // +x, and screen up is +z.
    camera({0.0f, 10.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f))); // looking down
    shape("Plane", {0.0f, 0.0f, 0.0f}, Color::white());
    shape("Cube", {0.0f, 1.5f, 0.0f}, Color::red());
    // The sun stands up and to the +x, -z side: the cube's shadow falls toward -x, +z.
    const engine::Vector2 inShadow{320 - 0.8f * kPixelsPerMetre, 180 - 0.8f * kPixelsPerMetre};
    // Both samples are 25 pixels from the centre on each axis. The cube's top is 8 m from the
    // camera and reaches only about 19.5 pixels, so both show the ground and not the cube.
    const engine::Vector2 inLight{320 + 0.8f * kPixelsPerMetre, 180 + 0.8f * kPixelsPerMetre};
    auto& quality = engine::QualitySettings::of(engine);

    quality.setLevel(5); // high, no shadows
    engine.step();
    engine::Pixels shot = shoot();
    const Rgb unshaded = rgbAt(shot, inShadow);
    EXPECT_TRUE(near(unshaded, rgbAt(shot, inLight)));

    quality.setLevel(4); // high, with shadows
    engine.step();
    shot = shoot();
    const Rgb shaded = rgbAt(shot, inShadow);
    EXPECT_LT(shaded.r, unshaded.r * 0.8);
    // The lit ground keeps its brightness, so the darker pixel comes from the shadow and not from
    // a level that dims the whole scene.
    EXPECT_TRUE(near(rgbAt(shot, inLight), unshaded));
}

TEST_F(SceneMeshTest, ASpriteRendererIsAQuadOfItsColour) {
    camera({0.0f, 0.0f, -10.0f});
    engine::GameObject& sign = engine.createObject("Sign");
    auto& sprite = sign.addComponent<engine::SpriteRenderer>();
    sprite.spriteKey = "icon_cheese";
    sprite.color = {0.0f, 0.0f, 1.0f, 1.0f};
    sprite.size = {2.0f, 1.0f};
    engine.step();
    engine::Pixels shot = shoot();
    // The same 0.8 m is inside the half width of 1 m but beyond the half height of 0.5 m, so
    // swapped width and height would fail.
    EXPECT_GT(rgbAt(shot, {320 + 0.8f * kPixelsPerMetre, 180}).b, 60);
    EXPECT_TRUE(near(rgbAt(shot, {320, 180 - 0.8f * kPixelsPerMetre}), kBackground)) << "half a metre high";
}

} // namespace
} // namespace desktoptest
