/*
 * Runs a small scene through whole frames and checks which OrbitCamera the CameraBrain makes live
 * and what that does to the main camera. The fixture owns the engine, two targets far apart and a
 * main camera object with a lens and a brain. A test adds OrbitCameras, changes priorities, axes
 * or targets, steps, and then compares the main camera with the live one.
 */
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        lens = &mainCamera.addComponent<Camera>();
        brain = &mainCamera.addComponent<CameraBrain>();
        rat.transform().setPosition({0, 0, 0});
        // The car stands 50 units from the rat, so a main camera within 5 units of one target
        // cannot be near the other.
        car.transform().setPosition({50, 0, 0});
    }

    OrbitCamera& addCamera(const char* name, int priority, GameObject& follow, float fov) {
        auto& c = engine.createObject(name).addComponent<OrbitCamera>();
        c.priority = priority;
        c.follow = follow;
        c.fieldOfView = fov;
        return c;
    }

    // The engine is declared first because members are initialised in declaration order and the
    // objects below are created from it.
    Engine engine;
    GameObject& rat = engine.createObject("rat");
    GameObject& car = engine.createObject("car");
    GameObject& mainCamera = engine.createObject("Main Camera");
    Camera* lens = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, MainCameraTakesThePoseOfTheHighestPriority) {
    OrbitCamera& standard = addCamera("Default", 15, rat, 40.0f);
    OrbitCamera& vehicle = addCamera("Vehicle", 10, car, 55.0f);
    engine.step();
    EXPECT_EQ(brain->liveCamera(), &standard);
    EXPECT_EQ(mainCamera.transform().position(), standard.transform().position());
    EXPECT_EQ(lens->fieldOfView, 40.0f);
    EXPECT_LT(glm::length(mainCamera.transform().position() - rat.transform().position()), 5.0f);

    // 20 now beats 15. One step is enough for the pose to land near the car, so the switch is a
    // cut and not a glide over the 50 units.
    vehicle.priority = 20;
    engine.step();
    EXPECT_EQ(brain->liveCamera(), &vehicle);
    EXPECT_LT(glm::length(mainCamera.transform().position() - car.transform().position()), 5.0f);
    EXPECT_EQ(lens->fieldOfView, 55.0f);

    vehicle.gameObject().setActive(false); // a hidden camera is never live
    engine.step();
    EXPECT_EQ(brain->liveCamera(), &standard);
}

TEST_F(CameraBrainTest, AmongEqualsTheLiveOneStaysAndOtherwiseSceneOrderDecides) {
    OrbitCamera& first = addCamera("A", 10, rat, 40.0f);
    OrbitCamera& second = addCamera("B", 10, car, 40.0f);
    engine.step();
    EXPECT_EQ(brain->liveCamera(), &first);
    // B has to go live first; a tie at 10 from the start leaves A live, as the check above shows.
    second.priority = 15;
    engine.step();
    second.priority = 10; // a tie again: no switch back
    engine.step();
    EXPECT_EQ(brain->liveCamera(), &second);
    first.setEnabled(false);
    second.setEnabled(false);
    engine.step();
    EXPECT_EQ(brain->liveCamera(), nullptr);
}

TEST_F(CameraBrainTest, OnlyTheLiveCameraTurnsWithItsInput) {
    OrbitCamera& live = addCamera("Default", 15, rat, 40.0f);
    OrbitCamera& standby = addCamera("Weapon", 10, rat, 40.0f);
    // Unnamed axes: their input is whatever their driver writes.
    live.horizontalAxis.inputAxisName.clear();
    standby.horizontalAxis.inputAxisName.clear();
    live.horizontalAxis.maxSpeed = 90.0f;
    live.horizontalAxis.inputValue = 1.0f;
    standby.horizontalAxis.maxSpeed = 90.0f;
    standby.horizontalAxis.inputValue = 1.0f;
    // 60 frames of the default 1/60 s are one second, so 90 degrees per second at input 1 turns
    // the live axis by 90 and leaves the standby at 0.
    engine.runFrames(60);
    EXPECT_NEAR(live.horizontalAxis.value, 90.0f, 1e-3f);
    EXPECT_EQ(standby.horizontalAxis.value, 0.0f);
    // A quarter turn: the camera now sits to the rat's -x side looking along +x.
    EXPECT_GT((mainCamera.transform().rotation() * kForward).x, 0.7f);
    EXPECT_LT(mainCamera.transform().position().x, -1.0f);
}

TEST_F(CameraBrainTest, NamedAxesTakeTheirInputFromTheLegacyAxes) {
    OrbitCamera& live = addCamera("Default", 15, rat, 40.0f);
    live.horizontalAxis.maxSpeed = 60.0f; // degrees per second at input 1
    live.verticalAxis.maxSpeed = 0.6f;
    ScriptedInput script;
    // 10 pixels right and 5 up in each of the first two frames: "Mouse X" 1, "Mouse Y" 0.5.
    script.set(0, "<Mouse>/delta", Vector2{10.0f, -5.0f}).set(1, "<Mouse>/delta", Vector2{10.0f, -5.0f});
    auto source = InputSystem::of(engine).addSource(script);
    engine.runFrames(10);
    // Each of the two scripted frames adds 1 * 60 / 60 = 1 degree, and 0.5 * 0.6 / 60 = 0.005 to
    // the vertical axis, which goes from 0.5 to 0.51. The other eight frames add nothing.
    EXPECT_NEAR(live.horizontalAxis.value, 2.0f * 60.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(live.verticalAxis.value, 0.5f + 2.0f * 0.5f * 0.6f / 60.0f, 1e-4f);

    LogCapture log;
    live.horizontalAxis.inputAxisName = "Nowhere";
    live.horizontalAxis.inputValue = 0.0f;
    engine.runFrames(3);
    const auto errors = log.messages(LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Input axis Nowhere is not set up"), 1);
}

TEST_F(CameraBrainTest, PoseFollowsATargetMovedEarlierInTheFrame) {
    OrbitCamera& c = addCamera("Default", 15, rat, 40.0f);
    auto mover = engine.addPhaseHook(FramePhase::Update, [&] { rat.transform().setPosition({0, 0, 7}); });
    engine.step();
    EXPECT_EQ(mainCamera.transform().position(), c.transform().position());
    // At heading 0 the camera sits on the target's -z side, so a pose taken from the rat's old
    // place at z 0 would have a negative z.
    EXPECT_GT(mainCamera.transform().position().z, 3.0f);
}

} // namespace
} // namespace engine
