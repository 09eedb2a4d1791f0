/*
 * Checks finding, placing, fitting and zooming the main camera through static helpers that take
 * the engine as an argument. Each test makes its own engine, and the helpers pick the camera by
 * its tag.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "template/utils/main_camera_utils.h"

#include <gtest/gtest.h>

namespace apptemplate {
namespace {

using engine::GameObject;

engine::Camera& addCamera(engine::Engine& engine, const std::string& name, const std::string& tag) {
    GameObject& object = engine.createObject(name);
    object.setTag(tag);
    auto& camera = object.addComponent<engine::Camera>();
    camera.orthographic = true;
    return camera;
}

TEST(MainCameraUtils, FindsTheTaggedCameraAndLooksAgainOnceItIsGone) {
    engine::Engine engine;
    addCamera(engine, "side", "Untagged");
    engine::Camera& main = addCamera(engine, "main", "MainCamera");
    EXPECT_EQ(MainCameraUtils::GetMainCam(engine), &main);

    // Destruction is completed by the step, after which the lookup must drop the camera it found
    // earlier and find the new one.
    engine.destroy(main.gameObject());
    engine.step();
    engine::Camera& next = addCamera(engine, "next", "MainCamera");
    EXPECT_EQ(MainCameraUtils::GetMainCam(engine), &next);

    // A second engine without cameras must not be given the one found in the first.
    engine::Engine other;
    EXPECT_EQ(MainCameraUtils::GetMainCam(other), nullptr);
    MainCameraUtils::SetOrthographicSize(other, 3.0f); // no camera: nothing happens
}

TEST(MainCameraUtils, PlacesAndSizesTheCameraForTheScreen) {
    engine::Engine engine;
    engine::Camera& camera = addCamera(engine, "main", "MainCamera");
    MainCameraUtils::SetCameraPosition(engine, {2.0f, 3.0f});
    EXPECT_EQ(camera.transform().position(), (engine::Vector3{2.0f, 3.0f, -10.0f}));

    engine::Device device;
    device.setScreenSize(1080, 2400);
    MainCameraUtils::AdjustOrthographicHorizontalSize(engine, device, 9.0f);
    // 9 / 1080 * 0.5 * 2400 = 10: a view 20 units high on this screen is 20 * 1080 / 2400 = 9
    // wide.
    EXPECT_NEAR(camera.orthographicSize, 9.0f / 1080.0f * 0.5f * 2400.0f, 1e-4f);
    EXPECT_NEAR(camera.transform().position().x, 0.0f, 1e-6f);
    // The fit also replaces the position set above: x returns to 0 and y becomes -0.8 - 1 = -1.8.
    EXPECT_NEAR(camera.transform().position().y, -1920.0f / 2400.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(camera.transform().position().z, -10.0f, 1e-6f);
}

TEST(MainCameraUtils, ZoomReachesTheTargetOverTheDurationOnGameTimeAndThenEnds) {
    engine::Engine engine;
    engine::Camera& camera = addCamera(engine, "main", "MainCamera");
    camera.orthographicSize = 5.0f;
    engine.setTimeScale(0.5f);
    engine::Tween zoom = MainCameraUtils::ZoomCamera(engine, 10.0f, 1.0f, engine::Ease::Linear);
    // Halfway through the one-second zoom the size is 5 + 0.5 * 5 = 7.5.
    engine.runSeconds(1.0); // half a second of game time
    EXPECT_NEAR(camera.orthographicSize, 7.5f, 0.1f);
    EXPECT_TRUE(zoom.isActive());
    // 2.1 real seconds make 1.05 of game time, past the end, so the size is exactly the target and
    // no tween remains.
    engine.runSeconds(1.1);
    EXPECT_EQ(camera.orthographicSize, 10.0f);
    EXPECT_FALSE(zoom.isActive());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

} // namespace
} // namespace apptemplate
