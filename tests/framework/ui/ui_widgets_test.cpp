/*
 * Tests a set of small UI helpers one by one: button animation, canvas scaling, rotation with the
 * device, camera stacking, a countdown, and extension functions for buttons, bounds, rectangles
 * and manual screen setup. Most build a few objects in a bare engine, change an input such as the
 * device or clock, step frames where something moves over time, and read the result back. Camera
 * stacking and the countdown keep static state, so their checks depend on the order of the calls.
 * The last test borrows the screen fixture because it needs the application's container.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/detect_rotate_orientation.h"
#include "framework/ui/animation_button.h"
#include "framework/ui/camera_stacker.h"
#include "framework/ui/global_count_down.h"
#include "framework/ui/rotate_ui_follow_orientation.h"
#include "framework/ui/scale_screen_ratio.h"
#include "framework/ui/ui_extension_methods.h"
#include "tests/framework/ui/screen_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace framework::testing {
namespace {

using engine::Vector3;

class UiWidgets : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine because it uses the engine's scheduler, and so it is also
    // destroyed before the engine.
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
};

class AnimationButtons : public UiWidgets {
protected:
    AnimationButtons() {
        button = &object.addComponent<engine::Button>();
        // The scale is 2 when the animation component is added and 1 afterwards. The two values
        // let the disable test tell the remembered scale from the current one.
        object.transform().setLocalScale(Vector3(2.0f));
        animation = &object.addComponent<AnimationButton>();
        object.transform().setLocalScale(Vector3(1.0f));
        engine.setTimeScale(0.0f); // paused game: the buttons still move
    }
    float scale() const { return object.transform().localScale().x; }
    // Initialized before the constructor body runs, so the body can already add components to it.
    engine::GameObject& object = engine.createObject("button");
    engine::Button* button = nullptr;
    AnimationButton* animation = nullptr;
};

TEST_F(AnimationButtons, PressSqueezesAndReleaseBouncesOnUnscaledTime) {
    animation->onPointerDown({});
    engine.runFrames(3); // 0.05 s: half way
    // A press shrinks the button from 1 to 0.92 in 0.1 s. Halfway there, half of the 0.08 has
    // gone, which gives 0.96.
    EXPECT_NEAR(scale(), 1.0f - 0.04f, 1e-4);
    engine.runFrames(6);
    EXPECT_FLOAT_EQ(scale(), 0.92f);
    animation->onPointerUp({});
    // The release bounces in stages: up to 1.08 after 6 frames, down to 0.92 after 6 more, then
    // back to rest at 1 within the last 8.
    engine.runFrames(6); // 0.1 s
    EXPECT_NEAR(scale(), 1.08f, 1e-4);
    engine.runFrames(6);
    EXPECT_NEAR(scale(), 0.92f, 1e-4);
    engine.runFrames(8);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(AnimationButtons, StaysStillWhenIgnoredOrNotInteractableAndRestoresItsScaleOnDisable) {
    // The press meets the ignore flag and the release meets the disabled button, so each handler
    // is stopped by a different condition. Nothing may move in the 30 frames that follow.
    animation->ignoreAnimate = true;
    animation->onPointerDown({});
    animation->ignoreAnimate = false;
    button->interactable = false;
    animation->onPointerUp({});
    engine.runFrames(30);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    button->interactable = true;
    animation->onPointerDown({});
    engine.runFrames(3);
    // Disabled in the middle of a press. The scale must jump back at once, and the unfinished
    // animation must not carry on afterwards.
    animation->setEnabled(false);
    EXPECT_FLOAT_EQ(scale(), 2.0f); // the scale it had when made
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(UiWidgets, ScreenRatioDecidesWhetherTheCanvasFollowsWidthOrHeight) {
    struct Case {
        int width, height;
        float match;
    };
    // The long side divided by the short side decides, and the outcome flips between portrait and
    // landscape. In portrait, 2340/1080 (about 2.17) follows the width and 1920/1080 (about 1.78)
    // the height. In landscape, 1.78 follows the width, while 1.8 and 2.17 follow the height.
    for (const Case& c : {Case{1080, 2340, 0.0f}, Case{1080, 1920, 1.0f}, Case{1920, 1080, 0.0f},
                          Case{2340, 1080, 1.0f}, Case{1800, 1000, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Device device;
        device.setScreenSize(c.width, c.height);
        auto& canvas = engine.createObject("canvas");
        auto& scaler = canvas.addComponent<engine::CanvasScaler>();
        // Neither expected result is 0.5, so a component that changed nothing would fail in all
        // cases.
        scaler.matchWidthOrHeight = 0.5f;
        canvas.addComponent<ScaleScreenRatio>(device);
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    }
}

TEST_F(UiWidgets, ListedObjectsTurnWithTheDeviceKeepingTheirOtherAngles) {
    engine::Device device;
    engine.createObject("detector").addComponent<DetectRotateOrientation>(device);
    auto& panel = engine.createObject("panel");
    const float tilt = glm::radians(30.0f);
    // The tilt about x is what the turn must preserve, since the component should change the z
    // angle alone.
    panel.transform().setLocalRotation(engine::Quaternion(glm::vec3(tilt, 0.0f, 0.0f)));
    auto& rotate = engine.createObject("rotate").addComponent<RotateUIFollowOrientation>();
    rotate.listObjects = {&panel};
    engine.step();
    struct Case {
        engine::DeviceOrientation orientation;
        float z;
    };
    for (const Case& c :
         {Case{engine::DeviceOrientation::LandscapeLeft, -90.0f},
          Case{engine::DeviceOrientation::PortraitUpsideDown, 180.0f},
          Case{engine::DeviceOrientation::LandscapeRight, 90.0f}, Case{engine::DeviceOrientation::FaceUp, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        device.setOrientation(c.orientation);
        engine.runFrames(45); // a poll, then half a second of turning
        const engine::Quaternion expected(glm::vec3(tilt, 0.0f, glm::radians(c.z)));
        // A quaternion and its negative describe the same rotation, so the dot product may come
        // out as 1 or -1. The absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(panel.transform().localRotation(), expected)), 1.0f, 1e-4);
    }
}

TEST_F(UiWidgets, RotateScreenSetsTheDetectorsOrientationByHand) {
    engine::Device device;
    auto& detector = engine.createObject("detector").addComponent<DetectRotateOrientation>(device);
    auto& rotate = engine.createObject("rotate").addComponent<RotateUIFollowOrientation>();
    // The device's own orientation is never set here. The value can therefore have reached the
    // detector only through this call, which finds the detector without being handed it.
    rotate.RotateScreen(engine::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(detector.state.value(), engine::DeviceOrientation::LandscapeLeft);
}

class CameraStackers : public UiWidgets {
protected:
    // Returns the object inactive, so that the camera, order and base flag are all in place before
    // activation, when a stacker joins the stack. Tests activate the objects in the order they
    // want to examine.
    CameraStacker& stacker(const std::string& name, int order, bool base = false, bool camera = true) {
        auto& o = engine.createObject(name);
        o.setActive(false);
        auto& s = o.addComponent<CameraStacker>();
        if (camera) {
            s.curCamera = &o.addComponent<engine::Camera>();
        }
        s.orderInCameraStack = order;
        s.isBaseCameraStack = base;
        return s;
    }
    engine::LogCapture logs;
};

TEST_F(CameraStackers, TheBaseOrdersTheOtherCamerasAndLateOverlaysAddThemselvesOnce) {
    auto& late = stacker("late", 0);
    auto& top = stacker("top", 5);
    auto& low = stacker("low", 1);
    stacker("cameraless", 0, false, false);
    // The base is activated last, so it collects the overlays already active and sorts them by
    // order: low (1) before top (5), although top was activated first.
    auto& base = stacker("base", 0, true);
    top.gameObject().setActive(true);
    low.gameObject().setActive(true);
    base.gameObject().setActive(true);
    EXPECT_EQ(CameraStacker::Base(), &base);
    EXPECT_EQ(CameraStacker::Overlays(), (std::vector<CameraStacker*>{&low, &top}));
    // Joining after the base means being appended, so "late" comes last despite its order of 0.
    // Switching it off and on again must not add it a second time.
    late.gameObject().setActive(true);
    late.gameObject().setActive(false);
    late.gameObject().setActive(true);
    EXPECT_EQ(CameraStacker::Overlays(), (std::vector<CameraStacker*>{&low, &top, &late}));
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so that the outer check can
                // still confirm the exception type.
                top.UpdateCameraStack();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Camera stack should be updated by the base camera!");
                throw;
            }
        },
        std::logic_error);
    auto& second = stacker("second", 0, true);
    second.gameObject().setActive(true);
    EXPECT_TRUE(logs.contains("Have 2 camera base on scene"));
    // The stack is shared by all stackers. Deactivating a base clears both the base and the
    // overlays, even though the first base object is still active.
    second.gameObject().setActive(false);
    EXPECT_EQ(CameraStacker::Base(), nullptr);
    EXPECT_TRUE(CameraStacker::Overlays().empty());
}

TEST(GlobalCountDownTest, CountsDownOnTheCalendarAndStopsAtZero) {
    // 1,500,700 microseconds are 1500.7 ms and about 1.5 s. Both readings drop the fraction,
    // giving 1500 and 1.
    engine::ManualCalendarClock clock(engine::CalendarClock::TimePoint(std::chrono::microseconds(1'500'700)));
    EXPECT_EQ(GlobalCountDown::CurrentTimeMillis(clock), 1500);
    EXPECT_EQ(GlobalCountDown::CurrentTimeSecond(clock), 1);
    GlobalCountDown::StartCountDown(std::chrono::seconds(10), clock);
    clock.advance(4.0);
    EXPECT_EQ(GlobalCountDown::TimeLeft(clock), std::chrono::seconds(6));
    // 14 of the 10 seconds have now passed, and the remaining time stops at zero instead of going
    // to -4.
    clock.advance(10.0);
    EXPECT_EQ(GlobalCountDown::TimeLeft(clock), GlobalCountDown::Duration::zero());
}

TEST_F(UiWidgets, RemovingButtonListenersReachesEveryButtonBelowTheView) {
    auto& view = engine.createObject("view");
    auto& hidden = engine.createObject("hidden", &view);
    hidden.setActive(false);
    auto& inner = engine.createObject("inner", &hidden).addComponent<engine::Button>();
    auto& own = view.addComponent<engine::Button>();
    int clicks = 0;
    // Releasing the returned handle leaves the listener attached after the handle is gone, so that
    // removal is the work of the function under test.
    inner.onClick.subscribe([&clicks] { ++clicks; }).release();
    own.onClick.subscribe([&clicks] { ++clicks; }).release();
    ExtensionMethod::OnRemoveButtonListener(own);
    own.press();
    // This button sits below an inactive object, so its event is raised directly. A count of zero
    // then means that the listener is gone, not that the button refused a press.
    inner.onClick.raise();
    EXPECT_EQ(clicks, 0);
}

TEST(ExtensionMethods, BoxesOnBoundWhenTheyOverlapOrTouchOnEveryAxis) {
    const Bounds a{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        Bounds b;
        bool expected;
    };
    // Each pair holds a minimum and a maximum corner. Sharing just the corner (1, 1, 1) counts as
    // touching, a gap of 0.01 on z alone is enough to separate the boxes, and a box wholly inside
    // the other also counts.
    for (const Case& c : {Case{{{0.5f, 0.5f, 0.5f}, {2, 2, 2}}, true}, Case{{{1, 1, 1}, {2, 2, 2}}, true},
                          Case{{{0, 0, 1.01f}, {1, 1, 2}}, false}, Case{{{-3, 0, 0}, {-0.1f, 1, 1}}, false},
                          Case{{{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}, true}}) {
        EXPECT_EQ(ExtensionMethod::CheckObjectOnBound(0, a, c.b), c.expected);
        // Swapping the boxes must not change the answer, which matters most when one contains the
        // other.
        EXPECT_EQ(ExtensionMethod::CheckObjectOnBound(0, c.b, a), c.expected);
    }
}

TEST_F(UiWidgets, ChildTakesTheParentsWidthAndKeepsItsHeight) {
    auto& parentObject = engine.createObject("parent");
    auto& parent = parentObject.addComponent<engine::RectTransform>();
    parent.sizeDelta = {640, 200};
    auto& child = engine.createObject("child", &parentObject).addComponent<engine::RectTransform>();
    // The horizontal anchors span half of the parent, 320 of 640, so the child starts 300 wide
    // with its sizeDelta of -20. Filling the parent has to allow for the anchors, since copying
    // 640 into sizeDelta would make it 960 wide. The vertical anchors coincide, so the height is
    // simply the 50 given.
    child.anchorMin = {0.25f, 0.5f};
    child.anchorMax = {0.75f, 0.5f};
    child.sizeDelta = {-20, 50};
    ExtensionMethod::FillChildWidthWithParentWidth(0, child, parent);
    EXPECT_FLOAT_EQ(child.localRect().width, 640);
    EXPECT_FLOAT_EQ(child.localRect().height, 50);
}

// Keeps copies of the signals, so the presenter each one carries can still be examined after the
// scope has been built.
struct ManualInitRecorder {
    void On(const ManualInitScreenSignal& s) { signals.push_back(s); }
    std::vector<ManualInitScreenSignal> signals;
};

TEST_F(ScreenFixture, InitScreenManuallyHandsANewPresenterToTheScreenManagerOnceTheScopeIsBuilt) {
    ManualInitRecorder recorder;
    auto scope = app->CreateChild([&recorder](di::ContainerBuilder& b) {
        // Registered ahead of the manual setup, so the recorder is already listening when the new
        // presenter is announced.
        b.RegisterBuildCallback(
            [&recorder](di::Scope& s) { s.Resolve<SignalBus>()->Subscribe<&ManualInitRecorder::On>(&recorder); });
        ExtensionMethod::InitScreenManually<HomePresenter>(b, true);
    });
    ASSERT_EQ(recorder.signals.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<HomePresenter>(recorder.signals[0].ScreenPresenter), nullptr);
    EXPECT_TRUE(recorder.signals[0].IncludingBindData);
    // The recorder is a local object known to the bus by pointer, so it is detached before the
    // scope is disposed and the test ends.
    scope->Resolve<SignalBus>()->Unsubscribe<&ManualInitRecorder::On>(&recorder);
    scope->Dispose();
}

} // namespace
} // namespace framework::testing
