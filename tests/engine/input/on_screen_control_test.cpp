/*
 * Calls the pointer handlers of on-screen sticks and touch pads with hand-made events and checks
 * the control values and action notifications that result. A component writes to the control path
 * it was given, and the bindings in the shared definition carry that value on to Steer, Move or
 * Look. The events bypass the UI toolkit, so a growing y here means a growing stick value, with no
 * flip for the screen's direction. A gesture has to begin with a press, which sets the pointer
 * being followed and the point that offsets are measured from.
 */
#include "engine/core/engine.h"
#include "engine/input/action_journal.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/on_screen_control.h"
#include "engine/input/player_actions.h"
#include "engine/scene/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using enginetest::ActionJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OnScreenControls : public ::testing::Test {
protected:
    OnScreenControls() : asset(input.loadActions(enginetest::kPlayerActions)) {
        asset->map(0).enable();
        // Gets the initial state checks of Move and Look out of the way, so they cannot mix with
        // what a test records.
        input.update();
    }

    PointerEvent pointer(float x, float y, int id = 0) { return PointerEvent{{x, y}, id, false}; }

    Engine engine;
    // Built on the engine, so engine.step() also runs this system's update; the touch pad test
    // relies on that.
    InputSystem input{engine};
    std::unique_ptr<InputActionAsset> asset;
    GameObject& hud = engine.createObject("hud");
};

TEST_F(OnScreenControls, StickSendsItsOffsetOverTheRangeClampedToOne) {
    auto& stick = hud.addComponent<OnScreenStick>(input, "<Gamepad>/rightStick", 50.0f);
    ActionJournal steer(*asset->findAction("Steer"));
    auto down = pointer(100, 100);
    // The press sends no value, since its offset is zero. The handler marks the event as used,
    // which is why the events are named variables and not temporaries.
    stick.onPointerDown(down);
    EXPECT_TRUE(down.used);
    // The offset (30,40) over the range of 50 gives (0.6,0.8). The next drag, (15,-20), gives
    // (0.3,-0.4), and the last is 200 pixels away and is cut to 50, so it reads (0,1).
    auto drag = pointer(130, 140); // 50 px away: full deflection
    stick.onDrag(drag);
    auto half = pointer(115, 80);
    stick.onDrag(half);
    auto far = pointer(100, 300);
    stick.onDrag(far);
    EXPECT_EQ(stick.handleOffset(), Vector2(0.0f, 50.0f));
    auto up = pointer(100, 300);
    stick.onPointerUp(up);
    EXPECT_THAT(steer.take(), ElementsAre("started(0.6,0.8)", "performed(0.6,0.8)", "performed(0.3,-0.4)",
                                          "performed(0,1)", "canceled(0,0)"));
    EXPECT_EQ(stick.handleOffset(), Vector2(0.0f));
}

TEST_F(OnScreenControls, StickOnTheMovePathDeliversANormalisedMove) {
    auto& stick = hud.addComponent<OnScreenStick>(input, "<Gamepad>/leftStick", 120.0f);
    Vector2 move{0.0f};
    auto sub =
        asset->findAction("Move")->performed.subscribe([&](const auto& c) { move = c.template readValue<Vector2>(); });
    auto down = pointer(0, 0);
    stick.onPointerDown(down);
    // The stick itself only reaches -0.1, but Move's normalising processor turns that into a full
    // -1.
    auto drag = pointer(-12, 0); // a tenth of the range
    stick.onDrag(drag);
    EXPECT_EQ(move, Vector2(-1.0f, 0.0f));
}

TEST_F(OnScreenControls, StickFollowsOnlyTheFirstPointer) {
    auto& stick = hud.addComponent<OnScreenStick>(input, "<Gamepad>/rightStick", 10.0f);
    auto first = pointer(0, 0, 1);
    stick.onPointerDown(first);
    auto second = pointer(50, 50, 2);
    // While pointer 1 holds the stick, a press by another id is left unused, so something else
    // could still take it. That pointer's drags and release are ignored as well.
    stick.onPointerDown(second);
    EXPECT_FALSE(second.used);
    auto otherDrag = pointer(0, 10, 2);
    stick.onDrag(otherDrag);
    auto otherUp = pointer(0, 10, 2);
    stick.onPointerUp(otherUp);
    EXPECT_TRUE(stick.isHeld());
    EXPECT_EQ(input.value("<Gamepad>/rightStick"), Vector2(0.0f));
    auto drag = pointer(10, 0, 1);
    stick.onDrag(drag);
    EXPECT_EQ(input.value("<Gamepad>/rightStick"), Vector2(1.0f, 0.0f));
}

TEST_F(OnScreenControls, DisablingAHeldStickLetsGo) {
    auto& stick = hud.addComponent<OnScreenStick>(input, "<Gamepad>/rightStick", 10.0f);
    auto down = pointer(0, 0);
    stick.onPointerDown(down);
    auto drag = pointer(10, 0);
    stick.onDrag(drag);
    // No pointer-up will follow, so disabling has to write the zero and drop the pointer itself;
    // otherwise the control would stay deflected.
    stick.setEnabled(false);
    EXPECT_EQ(input.value("<Gamepad>/rightStick"), Vector2(0.0f));
    EXPECT_FALSE(stick.isHeld());
    auto again = pointer(0, 0);
    stick.onPointerDown(again); // a disabled control takes no presses
    EXPECT_FALSE(again.used);
}

TEST_F(OnScreenControls, TouchPadSendsDragDeltasThatLastOneFrame) {
    auto& pad = hud.addComponent<OnScreenTouchPad>(input, "<Touchscreen>/touch9/delta");
    ActionJournal look(*asset->findAction("Look"));
    auto down = pointer(10, 10);
    pad.onPointerDown(down);
    // A pad sends the distance from the pointer's previous position in pixels, with no range:
    // (14,7) minus (10,10) is (4,-3).
    auto drag = pointer(14, 7);
    pad.onDrag(drag);
    EXPECT_THAT(look.take(), ElementsAre("started(4,-3)", "performed(4,-3)"));
    engine.step(); // the delta falls back to zero in the next input update
    EXPECT_THAT(look.take(), ElementsAre("canceled(0,0)"));
    // Measured from the last drag at (14,7) and not from the press, so this sends (1,0). The
    // release then writes zero at once, and the cancel comes without another step.
    auto drag2 = pointer(15, 7);
    pad.onDrag(drag2);
    auto up = pointer(15, 7);
    pad.onPointerUp(up);
    EXPECT_THAT(look.take(), ElementsAre("started(1,0)", "performed(1,0)", "canceled(0,0)"));
}

} // namespace
} // namespace engine
