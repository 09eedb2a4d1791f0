/*
 * Tests the player's cameras from signal to picture: a signal or a call changes the camera
 * controller, frames pass, and the brain on the main camera tells which camera is live. A switch
 * hands angles from the old camera to the new one, so the order of switches matters. Look
 * dragging, the decoration view and the car rig run on the same fixture. The last two tests build
 * a small engine of their own for the platform carrier and the guide line.
 */
#include "engine/camera/camera_brain.h"
#include "game/player/camera/line_renderer_tutorial.h"
#include "game/player/camera/moving_platform.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/player_signals.h"
#include "player_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

using testing::PlayerOnFloor;
using testing::Recorder;

class Cameras : public PlayerOnFloor {
protected:
    // Asks the brain on the main camera, which decides what is shown, so the answer can be set
    // against the controller's own CurrentCamera.
    engine::OrbitCamera* live() const {
        return world.mainCamera->gameObject().getComponent<engine::CameraBrain>()->liveCamera();
    }
    engine::OrbitCamera& camera(CameraPlayerState state) { return *cameras().cameraOf(state); }
    // The step gives the brain a frame to act on the new priorities before live() is asked.
    void switchTo(CameraPlayerState state) {
        bus->Fire(SwitchCameraSignal{state});
        engine.step();
    }
};

TEST_F(Cameras, TheLiveCameraFollowsTheStateWithItsAnglesHandedOver) {
    EXPECT_EQ(live(), &camera(CameraPlayerState::Default));
    EXPECT_EQ(cameras().CurrentCameraState, CameraPlayerState::Default);
    camera(CameraPlayerState::Default).horizontalAxis.value = 33.0f;
    camera(CameraPlayerState::Default).verticalAxis.value = 0.7f;

    struct Step {
        CameraPlayerState state;
        float vertical;
    };
    // Each row starts from the camera of the row before. The vertical 0.7 passes along until the
    // vehicle camera, which ends at 0.25 instead; the return to Default then takes 0.25 from it,
    // overwriting the 0.7 Default had. The horizontal 33 goes through all five.
    const Step steps[] = {{CameraPlayerState::Weapon, 0.7f},
                          {CameraPlayerState::Default, 0.7f},
                          {CameraPlayerState::Tutorial, 0.7f},
                          {CameraPlayerState::Vehicle, 0.25f},
                          {CameraPlayerState::Default, 0.25f}};
    for (const Step& s : steps) {
        switchTo(s.state);
        const auto label = std::to_string(static_cast<int>(s.state));
        EXPECT_EQ(live(), &camera(s.state)) << label;
        EXPECT_EQ(cameras().CurrentCamera.get(), &camera(s.state)) << label;
        EXPECT_EQ(camera(s.state).priority, SwitchCameraControl::kLivePriority) << label;
        EXPECT_FLOAT_EQ(camera(s.state).horizontalAxis.value, 33.0f) << label;
        EXPECT_FLOAT_EQ(camera(s.state).verticalAxis.value, s.vertical) << label;
        EXPECT_FLOAT_EQ(cameras().OriginalFOV, camera(s.state).fieldOfView) << label;
    }
    EXPECT_TRUE(camera(CameraPlayerState::Vehicle).gameObject().activeSelf()) << "the previous camera stays shown";
}

TEST_F(Cameras, GrabbingAndDroppingAWeaponSwitchesToTheWeaponCameraAndBack) {
    auto& gun = engine.createObject("gun");
    auto& item = gun.addComponent<GrabbableItem>();
    item.RigType = RiggingType::Weapon;
    gun.addComponent<WeaponShotBase>();
    PlayerItemHandler& hand = *control().ItemHandler.get();
    // No camera signal is fired in this test; equipping and dropping bring about the switches
    // themselves.
    hand.EquipItem(item);
    engine.step();
    EXPECT_EQ(live(), &camera(CameraPlayerState::Weapon));
    EXPECT_TRUE(hand.IsHoldingWeapon());
    EXPECT_NE(hand.CurrentShotWeapon.get(), nullptr);
    hand.UnequipItem(0.0f);
    engine.step();
    EXPECT_EQ(live(), &camera(CameraPlayerState::Default));
    EXPECT_FALSE(hand.IsHoldingItem());
}

TEST_F(Cameras, AnUnsetCurrentCameraStandsForTheDefaultOne) {
    camera(CameraPlayerState::Default).horizontalAxis.value = -45.0f;
    // With no current camera there is nothing to take the angles from, so the -45 set on Default
    // shows which camera was used as the source.
    cameras().CurrentCamera = {};
    switchTo(CameraPlayerState::Weapon);
    EXPECT_EQ(live(), &camera(CameraPlayerState::Weapon));
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Weapon).horizontalAxis.value, -45.0f);
}

TEST_F(Cameras, SensitivitySetsTheTurnSpeedsOfAllButTheVehicleCamera) {
    const float vehicleSpeed = camera(CameraPlayerState::Vehicle).horizontalAxis.maxSpeed;
    // At start: the saved sensitivity of a new player, 0.5.
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Default).horizontalAxis.maxSpeed, 225.0f);
    struct Case {
        float value;
        float horizontal;
        float vertical;
    };
    // Both speeds grow linearly with the value: horizontal 90 + 270 × value, vertical 0.5 + 2 ×
    // value. So 0.25 gives 90 + 67.5 = 157.5 and 0.5 + 0.5 = 1.0, and the starting 0.5 gives the
    // 225 above.
    for (const Case c : {Case{0.0f, 90.0f, 0.5f}, Case{1.0f, 360.0f, 2.5f}, Case{0.25f, 157.5f, 1.0f}}) {
        bus->Fire(OnChangeSensitive{c.value});
        for (auto state : {CameraPlayerState::Default, CameraPlayerState::Weapon, CameraPlayerState::Tutorial}) {
            EXPECT_FLOAT_EQ(camera(state).horizontalAxis.maxSpeed, c.horizontal) << c.value;
            EXPECT_FLOAT_EQ(camera(state).verticalAxis.maxSpeed, c.vertical) << c.value;
        }
        EXPECT_FLOAT_EQ(camera(CameraPlayerState::Vehicle).horizontalAxis.maxSpeed, vehicleSpeed);
    }
}

TEST_F(Cameras, AMiniGameAngleTurnsThreeCamerasAndRevivalRecentres) {
    camera(CameraPlayerState::Vehicle).horizontalAxis.value = 12.0f;
    OnChangeCameraAngle angle;
    angle.Angle = CameraAngle::Left;
    bus->Fire(angle);
    for (auto state : {CameraPlayerState::Default, CameraPlayerState::Weapon, CameraPlayerState::Tutorial}) {
        EXPECT_FLOAT_EQ(camera(state).horizontalAxis.value, -90.0f);
        EXPECT_FLOAT_EQ(camera(state).verticalAxis.value, 0.3f);
    }
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Vehicle).horizontalAxis.value, 12.0f);
    // Revival sets a fixed heading of 90 and a vertical value of 0.5, not the angles from before
    // the mini game.
    bus->Fire(OnPlayerRevive{});
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Default).horizontalAxis.value, 90.0f);
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Default).verticalAxis.value, 0.5f);
}

TEST_F(Cameras, TheFieldOfViewTweensOverOneSecond) {
    cameras().OnLerpFOV(60.0f);
    engine.runSeconds(0.5);
    const float midway = camera(CameraPlayerState::Default).fieldOfView;
    // At half time out-sine has covered sin(45°), about 0.71 of the way.
    EXPECT_GT(midway, 50.0f); // out-sine: most of the way at half time
    EXPECT_LT(midway, 60.0f);
    engine.runSeconds(0.6);
    // 1.1 s in all, past the end, so the tween must have landed on 60 and the main camera must
    // show the same value as the live one.
    EXPECT_FLOAT_EQ(camera(CameraPlayerState::Default).fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(world.mainCamera->fieldOfView, 60.0f);
}

TEST_F(Cameras, DraggingTurnsTheLiveCameraAndARestingFingerStopsIt) {
    FreelookCameraControl& area = *world.lookArea;
    engine::OrbitCamera& c = camera(CameraPlayerState::Default);
    engine::PointerEventData e;
    e.position = {800.0f, 600.0f};
    area.onPointerDown(e);
    const float before = c.horizontalAxis.value;
    for (int i = 0; i < 10; ++i) {
        e.position.x += 10.0f;
        area.onDrag(e);
        engine.step();
    }
    const float turned = c.horizontalAxis.value - before;
    // 10 pixels a frame × 0.1 → input 1 at 225°/s, for ten frames.
    EXPECT_NEAR(turned, 225.0f * 10.0f / 60.0f, 1.0f);
    // A finger held still sends no drag event, so the last input must be cleared by a frame
    // without one; otherwise the camera would go on turning until the finger lifts. This step is
    // that frame, and the angle is read after it.
    engine.step(); // the finger rests
    const float rested = c.horizontalAxis.value;
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(c.horizontalAxis.value, rested);
    area.onPointerUp(e);
    EXPECT_FALSE(area.isDragging);
}

TEST_F(Cameras, DecorModeFliesTheCameraToADecorationAndBack) {
    engine.runFrames(2);
    const engine::Vector3 playerView = world.mainCamera->transform().position();
    ChooseDecorSignal decor;
    decor.Pos = {5.0f, 2.0f, 5.0f};
    bus->Fire(decor);
    engine.runSeconds(0.6);
    EXPECT_LT(glm::length(world.mainCamera->transform().position() - decor.Pos), 0.01f);
    EXPECT_FLOAT_EQ(world.mainCamera->fieldOfView, 60.0f);
    EXPECT_FALSE(camera(CameraPlayerState::Default).gameObject().activeSelf());
    decor.Pos = {-5.0f, 2.0f, 5.0f}; // a second decoration keeps the pose saved before the first
    bus->Fire(decor);
    engine.runSeconds(0.6);
    // If the second decoration had saved its own starting pose, this flight would head for (5, 2,
    // 5) instead of the player's view.
    bus->Fire(ExitDecorMode{});
    engine.runSeconds(0.6);
    EXPECT_TRUE(camera(CameraPlayerState::Default).gameObject().activeSelf());
    engine.runFrames(2);
    EXPECT_LT(glm::length(world.mainCamera->transform().position() - playerView), 0.05f);
}

TEST_F(Cameras, TheCarRigFollowsBehindTheVehicle) {
    auto& car = engine.createObject("car");
    car.transform().setPosition({10.0f, 0.0f, 10.0f});
    auto& vehicle = car.addComponent<VehicleBase>();
    vehicle.Type = VehicleType::Car;
    bus->Fire(OnPlayerEnterVehicle{&vehicle, VehicleType::Car});
    engine.runSeconds(5.0);
    auto* rig = engine.scenes().findObjectOfType<CameraFollow>();
    const engine::Vector3 p = rig->transform().position();
    // The car is not turned, so behind is -z: from z = 10 the rig ends at 0. The five seconds give
    // it time to catch up.
    EXPECT_NEAR(p.z, 10.0f - 10.0f, 0.2f); // 10 behind the car along its heading
    EXPECT_NEAR(p.y, 5.0f, 0.2f);
    bus->Fire(OnPlayerExitVehicle{});
    // Cleared by the signal itself, with no frame in between, so the rig does not go on following
    // a vehicle the player has left.
    EXPECT_FALSE(rig->target);
}

TEST(MovingPlatformTest, TheRatTurnsWithARotatingPlatformInPlace) {
    engine::Engine engine;
    auto& platform = engine.createObject("platform");
    auto& rat = engine.createObject("rat");
    rat.transform().setPosition({2.0f, 0.0f, 0.0f});
    auto& carrier = rat.addComponent<MovingPlatform>();
    carrier.BodyTransform = &rat;
    engine.runFrames(1);
    carrier.AddPlayerToPlatform(platform.transform());
    for (int i = 0; i < 10; ++i) {
        platform.transform().setRotation(glm::angleAxis(glm::radians(9.0f * (i + 1)), engine::kUp));
        platform.transform().setPosition({0.0f, 0.0f, 0.1f * (i + 1)});
        engine.step();
    }
    // Turned rigidly about the platform's pivot, the rat at (2, 0, 0) would end near (0, 0, -1).
    // It must instead take over the shift and the yaw separately: position (2, 0, 1), turned 90
    // degrees.
    EXPECT_NEAR(rat.transform().position().x, 2.0f, 1e-4f) << "not swung round the pivot";
    EXPECT_NEAR(rat.transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(MovementMath::YawDegrees(rat.transform().rotation()), 90.0f, 0.01f);
    carrier.RemovePlayerFromPlatform();
    platform.transform().setPosition({0.0f, 0.0f, 5.0f});
    engine.step();
    EXPECT_NEAR(rat.transform().position().z, 1.0f, 1e-4f);
}

TEST(LineRendererTutorialTest, TheLineRunsToItsTargetTiledByLength) {
    engine::Engine engine;
    auto& from = engine.createObject("from");
    auto& target = engine.createObject("target");
    target.transform().setPosition({0.0f, 0.0f, 4.0f});
    auto& line = from.addComponent<engine::LineRenderer>();
    auto& guide = from.addComponent<LineRendererTutorial>();
    guide.lineRenderer = &line;
    engine.step();
    EXPECT_FALSE(line.enabled());
    guide.SetTarget(target.transform());
    engine.step();
    EXPECT_TRUE(line.enabled());
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), (engine::Vector3{0.0f, 0.0f, 4.0f}));
    // Six repeats over 4 m, 1.5 per metre, so the pattern keeps its size as the distance to the
    // target changes.
    EXPECT_FLOAT_EQ(line.textureScale.x, 6.0f);
    EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
}

} // namespace
} // namespace game
