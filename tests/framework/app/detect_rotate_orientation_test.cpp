/*
 * Checks a component that polls the device orientation as engine time passes and publishes changes
 * through an observable state and the log. The fixture owns the device, so a test turns it by hand
 * and then runs the engine long enough for a poll to notice. Polling follows scaled game time and
 * ends with the object.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/app/detect_rotate_orientation.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::DeviceOrientation;

class OrientationPoll : public ::testing::Test {
protected:
    OrientationPoll() {
        // Has to come before the detector is added: its state is expected to be Portrait before
        // any frame has run.
        device.setOrientation(DeviceOrientation::Portrait);
        object = &engine.createObject("Orientation");
        detector = &object->addComponent<DetectRotateOrientation>(device);
    }
    // Declared first so that capturing has begun when the constructor adds the detector, which
    // logs its start message at once.
    engine::LogCapture logs;
    engine::Device device;
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    DetectRotateOrientation* detector = nullptr;
};

TEST_F(OrientationPoll, ReportsAChangeWithinOnePollAndLogsBothOrientations) {
    EXPECT_EQ(detector->state.value(), DeviceOrientation::Portrait);
    EXPECT_TRUE(logs.contains("Start Detect Orientation"));
    std::vector<DeviceOrientation> seen;
    auto watch = detector->state.subscribe([&](DeviceOrientation o) { seen.push_back(o); });

    device.setOrientation(DeviceOrientation::LandscapeLeft);
    device.setScreenOrientation(engine::ScreenOrientation::AutoRotation);
    // Setting the device changes nothing by itself; a poll has to fall within these 0.12 seconds.
    engine.runSeconds(0.12);
    EXPECT_EQ(detector->state.value(), DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(logs.contains("Change Device Orientation = LandscapeLeft Screen Orientation = AutoRotation"));
    // Subscribing delivers the current value straight away, hence the leading Portrait.
    EXPECT_EQ(seen, (std::vector<DeviceOrientation>{DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}));
}

TEST_F(OrientationPoll, WaitsWhileGameTimeStandsStillAndReportsOnTheFirstStepAfter) {
    // At scale zero a full second of running brings no poll, so the change stays unnoticed until
    // time moves again.
    engine.setTimeScale(0.0f);
    device.setOrientation(DeviceOrientation::FaceUp);
    engine.runSeconds(1.0);
    EXPECT_EQ(detector->state.value(), DeviceOrientation::Portrait);
    engine.setTimeScale(1.0f);
    engine.runSeconds(0.12);
    EXPECT_EQ(detector->state.value(), DeviceOrientation::FaceUp);
}

TEST_F(OrientationPoll, StopsWhenDestroyed) {
    engine.destroy(*object);
    engine.step();
    device.setOrientation(DeviceOrientation::LandscapeRight);
    logs.clear();
    engine.runSeconds(0.5); // the routine must not touch the gone component
    EXPECT_FALSE(logs.contains("Change Device Orientation"));
}

} // namespace
} // namespace framework
