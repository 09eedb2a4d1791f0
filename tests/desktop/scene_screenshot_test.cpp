/*
 * Renders simple lit shapes off screen and checks where they land, which are left out and which
 * hides which. A test places a tagged main camera 10 m in front of the origin, adds shapes, steps
 * the engine once and then reads pixels from the shot. Limits of 60 and 10 are used in place of
 * exact colours because lighting changes the brightness of a surface.
 */
#include "engine/camera/camera.h"
#include "engine/render/renderer.h"
#include "offscreen_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace desktoptest {
namespace {

using engine::Color;
using engine::Vector3;

class SceneScreenshotTest : public OffscreenTest {
protected:
    // Gives each shape a material of its own and returns the renderer, so that a test can switch
    // it off.
    engine::MeshRenderer& shape(const std::string& mesh, Vector3 position, Color color) {
        engine::GameObject& o = engine.createObject(mesh);
        o.transform().setPosition(position);
        auto& renderer = o.addComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        auto material = std::make_shared<engine::Material>(mesh);
        material->color = color;
        renderer.setMaterials({material});
        return renderer;
    }

    // Returns the camera component, through which a test can still turn the view.
    engine::Camera& camera(Vector3 position) {
        engine::GameObject& o = engine.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        return o.addComponent<engine::Camera>();
    }
};

TEST_F(SceneScreenshotTest, ShapesAppearWhereTheCameraSeesThemWithLightFacingSidesBrighter) {
    camera({0.0f, 0.0f, -10.0f}); // looks along +z
    shape("Cube", {0.0f, 0.0f, 0.0f}, Color::red());
    shape("Sphere", {3.0f, 0.0f, 0.0f}, Color::green());            // +x is to the camera's right
    shape("Capsule", {0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}); // +y is up
    engine.step();

    const engine::Pixels shot = shoot();
    const Rgb centre = rgbAt(shot, {320, 180});
    EXPECT_GT(centre.r, 60);
    EXPECT_LT(centre.g, 10);
    EXPECT_LT(centre.r, 255) << "lit, not flat";
    // At 60 degrees vertical field of view and 10 m, 3 m is about 0.52 of half the height: 94 pixels.
    EXPECT_GT(rgbAt(shot, {320 + 94, 180}).g, 60);
    // The background's green is 46, below the limit of 60, so this holds only if the sphere is not
    // mirrored to the left.
    EXPECT_LT(rgbAt(shot, {320 - 94, 180}).g, 60);
    EXPECT_GT(rgbAt(shot, {320, 180 - 94}).b, 60);
    EXPECT_TRUE(near(rgbAt(shot, {5, 5}), {41, 46, 56}));
}

TEST_F(SceneScreenshotTest, HiddenRenderersAndShapesBehindTheCameraAreNotDrawn) {
    camera({0.0f, 0.0f, -10.0f});
    shape("Cube", {0.0f, 0.0f, 0.0f}, Color::red()).setEnabled(false);
    // The sphere is 10 m behind the camera on its line of sight. Projected without a check for
    // depth, it would land on the centre pixel.
    shape("Sphere", {0.0f, 0.0f, -20.0f}, Color::green());
    engine.step();

    EXPECT_TRUE(near(rgbAt(shoot(), {320, 180}), {41, 46, 56}));
}

TEST_F(SceneScreenshotTest, TheNearerShapeHidesTheFartherOne) {
    engine::Camera& cam = camera({0.0f, 0.0f, -10.0f});
    cam.transform().setRotation(glm::angleAxis(glm::radians(0.0f), engine::kUp));
    // The red cube is 15 m from the camera and the green one 10 m, both on the line through the
    // centre.
    shape("Cube", {0.0f, 0.0f, 5.0f}, Color::red());
    shape("Cube", {0.0f, 0.0f, 0.0f}, Color::green());
    engine.step();

    const Rgb centre = rgbAt(shoot(), {320, 180});
    EXPECT_GT(centre.g, 60);
    EXPECT_LT(centre.r, 10);
}

} // namespace
} // namespace desktoptest
