/*
 * Checks the mapping from a screen point to a world point and the choice of the main camera. A
 * table of screen points with hand-worked world points runs through one camera, whose lens and
 * turn are set again for each case. No frame is stepped, so both functions answer from the current
 * state of the scene.
 */
#include "engine/camera/camera_view.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(CameraView, ScreenPointsMapOntoTheViewOfEitherLensAndFollowTheCamerasTurn) {
    Engine engine;
    GameObject& object = engine.createObject("camera");
    object.transform().setPosition({1.0f, 2.0f, -10.0f});
    auto& camera = object.addComponent<Camera>();
    const Vector2 pixels{1000.0f, 2000.0f};
    struct Case {
        bool orthographic;
        float turnDegrees; // about the view axis
        Vector3 screen;
        Vector3 world;
    };
    // The test sets no field of view; the expected point holds for a vertical angle of 60 degrees,
    // half of which is 30.
    const float tan30 = std::tan(glm::radians(30.0f));
    // The orthographic size 4 is half the view's height, and the 1000 by 2000 screen has aspect
    // 0.5, so the half width is 2: pixel (0, 0) lands at (1 - 2, 2 - 4). Screen z is the distance
    // in front of the camera, so z 3 gives -10 + 3 = -7.
    const std::vector<Case> cases{
        {true, 0.0f, {0, 0, 0}, {1.0f - 2.0f, 2.0f - 4.0f, -10.0f}},
        {true, 0.0f, {1000, 2000, 0}, {1.0f + 2.0f, 2.0f + 4.0f, -10.0f}},
        {true, 0.0f, {500, 1000, 3}, {1.0f, 2.0f, -7.0f}},
        {true, 90.0f, {1000, 1000, 0}, {1.0f, 2.0f + 2.0f, -10.0f}}, // the screen's right now points up
        {false, 0.0f, {1000, 2000, 10}, {1.0f + 10.0f * tan30 * 0.5f, 2.0f + 10.0f * tan30, 0.0f}},
    };
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 4.0f;
        object.transform().setRotation(glm::angleAxis(glm::radians(c.turnDegrees), kForward));
        const Vector3 world = screenToWorldPoint(camera, c.screen, pixels);
        EXPECT_NEAR(glm::length(world - c.world), 0.0f, 1e-4f)
            << c.screen.x << "," << c.screen.y << " -> " << world.x << "," << world.y << "," << world.z;
    }
}

TEST(CameraView, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Engine engine;
    EXPECT_EQ(findMainCamera(engine), nullptr);
    auto& first = engine.createObject("first").addComponent<Camera>();
    GameObject& tagged = engine.createObject("tagged");
    tagged.setTag("MainCamera");
    auto& main = tagged.addComponent<Camera>();
    EXPECT_EQ(findMainCamera(engine), &main);
    main.setEnabled(false);
    EXPECT_EQ(findMainCamera(engine), &first);
}

} // namespace
} // namespace engine
