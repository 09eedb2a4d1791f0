/*
 * Drives the tutorial service by firing signals on its bus and by calling it directly, while
 * engine time is moved on by hand so that waits and camera turns can be caught both before and
 * after they finish. The fixture first hands the service the player's control and cameras through
 * two start-up signals. A recorder on the same bus then collects the step announcements, and the
 * camera tests read the axes of the live cameras. The last test builds a service on its own,
 * without those signals, to see how it answers when there is no player yet.
 */
#include "engine/camera/orbit_camera.h"
#include "engine/log/log.h"
#include "game/tables/game_constants.h"
#include "game/tutorial/tutorial_service.h"
#include "tests/game/player/player_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The counter and the camera switches on the rat of the player tests, with the service built as the world's
// scope builds it and told of the rat and its cameras by their start-up signals.
class TutorialServiceTest : public PlayerOnFloor {
protected:
    void SetUp() override {
        PlayerOnFloor::SetUp();
        runtime->engine = &engine;
        service = std::make_shared<TutorialService>(localData, nullptr, bus, runtime);
        service->Initialize();
        // These two signals are how the service learns of the player. Without them its camera and
        // movement calls only log errors, as the last test shows.
        bus->Fire(OnInitPlayerControl{&control()});
        bus->Fire(OnInitCameraControl{&cameras()});
    }
    // Runs even after a test that has disposed the service itself, so Dispose must bear a second
    // call.
    void TearDown() override { service->Dispose(); }

    engine::OrbitCamera& tutorialCamera() { return *cameras().TutorialCamera.get(); }
    engine::OrbitCamera& defaultCamera() { return *cameras().DefaultCamera.get(); }

    engine::LogCapture log;
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
    std::shared_ptr<TutorialService> service;
};

// Keeps the order heard and any repeats, so two announcements of step 3 give {3, 3} and not {3}.
std::vector<std::int32_t> ids(const Recorder<StartTutorial>& starts) {
    std::vector<std::int32_t> out;
    for (const auto& s : starts.seen) {
        out.push_back(s.Id);
    }
    return out;
}

// The counter rises at the request, but the announced number is read when the wait ends. The
// requests come at 0 s and 0.1 s, so their one-second waits end at 1.0 s and 1.1 s, when the
// counter already stands at 3.
TEST_F(TutorialServiceTest, EachRequestRaisesTheStepAndBothWaitsAnnounceTheNewerNumber) {
    Recorder<StartTutorial> starts(*bus);
    EXPECT_EQ(service->CurrentStep, 1);
    bus->Fire(NextStepTutorial{1.0f});
    EXPECT_EQ(service->CurrentStep, 2);
    EXPECT_TRUE(log.contains("Current step: 2"));
    engine.runSeconds(0.1);
    bus->Fire(NextStepTutorial{1.0f});
    EXPECT_TRUE(log.contains("Current step: 3"));
    // Brings the clock to 0.95 s, just short of the first wait's end; the 0.3 s that follow reach
    // 1.25 s, past both.
    engine.runSeconds(0.85);
    EXPECT_TRUE(starts.seen.empty()) << "announced before the step's delay";
    engine.runSeconds(0.3);
    EXPECT_EQ(ids(starts), (std::vector<std::int32_t>{3, 3}));
}

// Unlike requests 0.1 s apart, which each count, the second request of one frame is dropped: the
// step goes from 1 to 2 and is announced once.
TEST_F(TutorialServiceTest, TwoRequestsInOneFrameMoveTheChainOnOnce) {
    Recorder<StartTutorial> starts(*bus);
    bus->Fire(NextStepTutorial{0.0f});
    bus->Fire(NextStepTutorial{0.0f});
    engine.runFrames(3);
    EXPECT_EQ(service->CurrentStep, 2);
    EXPECT_EQ(ids(starts), std::vector<std::int32_t>{2});
    // A step that passes on as soon as it is announced still moves on.
    bus->Fire(NextStepTutorial{0.0f});
    engine.runFrames(3);
    EXPECT_EQ(ids(starts), (std::vector<std::int32_t>{2, 3}));
}

TEST_F(TutorialServiceTest, TheDelayStandsStillWhileTimeIsStopped) {
    Recorder<StartTutorial> starts(*bus);
    bus->Fire(NextStepTutorial{0.5f});
    engine.setTimeScale(0.0f);
    // Four times the delay passes at scale zero without an announcement, so the wait counts scaled
    // time. The later 0.6 s at normal scale covers the whole 0.5 s.
    engine.runSeconds(2.0);
    EXPECT_TRUE(starts.seen.empty());
    engine.setTimeScale(1.0f);
    engine.runSeconds(0.6);
    EXPECT_EQ(ids(starts), std::vector<std::int32_t>{2});
}

TEST_F(TutorialServiceTest, AnAnnouncementStillWaitingEndsWithTheService) {
    Recorder<StartTutorial> starts(*bus);
    bus->Fire(NextStepTutorial{1.0f});
    // The step was already raised to 2 by the request, so disposing cancels only the announcement
    // and leaves the number as it was.
    service->Dispose();
    engine.runSeconds(2.0);
    EXPECT_TRUE(starts.seen.empty());
    bus->Fire(NextStepTutorial{0.0f});
    EXPECT_EQ(service->CurrentStep, 2) << "a disposed service no longer counts";
}

TEST_F(TutorialServiceTest, ControlSignalsSwitchTheRatsControl) {
    bus->Fire(TutorialDisableControlSignal{});
    EXPECT_FALSE(movement().canControl);
    EXPECT_FALSE(movement().canMove);
    bus->Fire(TutorialEnableControlSignal{});
    EXPECT_TRUE(movement().canControl);
    EXPECT_TRUE(movement().canMove);
}

TEST_F(TutorialServiceTest, LookComesBackAtTheSavedSensitivitysSpeeds) {
    localData->SetSensitivity(0.25f);
    auto& camera = *cameras().CurrentCamera.get();
    // These speeds match no sensitivity setting, so a service that put back the speeds it found,
    // instead of working them out from the saved value, would fail the last two checks.
    camera.horizontalAxis.maxSpeed = 999.0f;
    camera.verticalAxis.maxSpeed = 9.0f;
    // A look still under way must be cleared too; zeroing the speeds alone would leave this input
    // on the axis.
    camera.horizontalAxis.inputValue = 3.0f;
    bus->Fire(TutorialDisableLookCameraSignal{});
    EXPECT_EQ(camera.horizontalAxis.maxSpeed, 0.0f);
    EXPECT_EQ(camera.verticalAxis.maxSpeed, 0.0f);
    EXPECT_EQ(camera.horizontalAxis.inputValue, 0.0f);
    EXPECT_TRUE(camera.horizontalAxis.inputAxisName.empty());
    bus->Fire(TutorialEnableLookCameraSignal{});
    EXPECT_FLOAT_EQ(camera.horizontalAxis.maxSpeed, Sensitive::SenX + 0.25f * Sensitive::SenMaxDiffX);
    EXPECT_FLOAT_EQ(camera.verticalAxis.maxSpeed, Sensitive::SenY + 0.25f * Sensitive::SenMaxDiffY);
}

// The boolean decides whether the axes turn. The camera and its target change at once either way,
// and the turn takes the time given last.
TEST_F(TutorialServiceTest, TheTutorialShotSwitchesAtOnceAndTurnsOnlyOnAHardLook) {
    engine::GameObject& target = engine.createObject("LookHere");
    service->ChangeCameraTutorial(target.transform(), false, 90.0f, 0.9f, 0.5f);
    EXPECT_EQ(cameras().CurrentCamera.get(), &tutorialCamera());
    EXPECT_EQ(tutorialCamera().lookAt.get(), &target);
    const float h = tutorialCamera().horizontalAxis.value;
    const float v = tutorialCamera().verticalAxis.value;
    // Twice the 0.5 s passed in, so a turn wrongly started would have shown by now.
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(tutorialCamera().horizontalAxis.value, h);
    EXPECT_FLOAT_EQ(tutorialCamera().verticalAxis.value, v);

    service->ChangeCameraTutorial(target.transform(), true, 90.0f, 0.9f, 0.5f);
    engine.runSeconds(0.7);
    EXPECT_NEAR(tutorialCamera().horizontalAxis.value, 90.0f, 1e-3f);
    EXPECT_NEAR(tutorialCamera().verticalAxis.value, 0.9f, 1e-4f);

    // Turns the vertical axis alone; the horizontal one must keep the 90 left by the call before.
    service->ChangeCameraTutorialY(target.transform(), 0.3f, 0.5f);
    engine.runSeconds(0.7);
    EXPECT_NEAR(tutorialCamera().horizontalAxis.value, 90.0f, 1e-3f);
    EXPECT_NEAR(tutorialCamera().verticalAxis.value, 0.3f, 1e-4f);

    service->ChangeCameraToPlayer();
    EXPECT_EQ(cameras().CurrentCamera.get(), &defaultCamera());
    // Turns the default camera without selecting one, which is why the current camera is checked
    // again at the end.
    service->HardCodeDefaultCameraAxis(-90.0f, 0.1f, 0.5f);
    engine.runSeconds(0.7);
    EXPECT_NEAR(defaultCamera().horizontalAxis.value, -90.0f, 1e-3f);
    EXPECT_NEAR(defaultCamera().verticalAxis.value, 0.1f, 1e-4f);
    EXPECT_EQ(cameras().CurrentCamera.get(), &defaultCamera());
}

TEST(TutorialServiceAlone, OperationsBeforeTheRatIsKnownAreLoggedErrors) {
    engine::Engine engine;
    engine::LogCapture log;
    auto runtime = std::make_shared<framework::UIRuntime>();
    runtime->engine = &engine;
    auto bus = std::make_shared<framework::SignalBus>(nullptr);
    // Neither initialised nor told of a player. It is declared after the engine, runtime and bus,
    // so it is destroyed before them.
    TutorialService service(nullptr, nullptr, bus, runtime);
    engine::GameObject& target = engine.createObject("LookHere");
    service.ChangeCameraTutorial(target.transform(), true, 1.0f, 1.0f, 0.5f);
    service.EnablePlayerMovement(false);
    service.DisableCameraLook();
    EXPECT_FALSE(service.PlayerGrounded());
    EXPECT_TRUE(log.contains("ChangeCameraTutorial: the player's cameras have not started"));
    EXPECT_TRUE(log.contains("DisableControl: the player has not started"));
}

} // namespace
} // namespace game::testing
