/*
 * Runs the on-screen stick and touch pad through the UI toolkit, from pointer positions on the
 * canvas to the values the actions read. Screen positions grow downwards while stick and delta
 * values grow upwards, so the tests mainly pin down the flipped y axis. Pointer input is fed in
 * first, and engine.step() then runs the frame whose results are checked.
 */
#include "engine/input/action_journal.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/on_screen_control.h"
#include "engine/input/player_actions.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using enginetest::ActionJournal;
using ::testing::ElementsAre;

// Sticks and pads on UI objects, driven by the UI toolkit's pointer events as a finger on the screen drives them.
class OnScreenControlsOnTheUi : public ::testing::Test, public enginetest::UiFixture {
protected:
    OnScreenControlsOnTheUi() : asset(input.loadActions(enginetest::kPlayerActions)) {
        asset->map(0).enable();
        // Runs the initial state checks before a test starts. The input system belongs to the
        // fixture's engine, so a step updates it.
        engine.step();
    }

    InputSystem& input = InputSystem::of(engine);
    std::unique_ptr<InputActionAsset> asset;
};

TEST_F(OnScreenControlsOnTheUi, StickPushedUpTheScreenReadsUp) {
    auto& stick = box("stick", canvasObject, {0, 0}, {200, 200})
                      .addComponent<OnScreenStick>(input, "<Gamepad>/rightStick", 50.0f);
    ActionJournal steer(*asset->findAction("Steer"));
    ui.pointerInput().down(0, {100, 100});
    // Going from y 100 to y 70 is 30 pixels up the screen, and 30 / 50 reads as +0.6. The later
    // move to (130,140) is 30 right and 40 down, hence (0.6,-0.8).
    ui.pointerInput().move(0, {100, 70});
    engine.step();
    EXPECT_TRUE(stick.isHeld());
    ui.pointerInput().move(0, {130, 140});
    ui.pointerInput().up(0, {130, 140});
    engine.step();
    EXPECT_THAT(steer.take(),
                ElementsAre("started(0,0.6)", "performed(0,0.6)", "performed(0.6,-0.8)", "canceled(0,0)"));
    EXPECT_FALSE(stick.isHeld());
}

TEST_F(OnScreenControlsOnTheUi, TouchPadDeltaReadsUpAsUpThroughTheFrameItWasDragged) {
    box("pad", canvasObject, {400, 0}, {600, 500}).addComponent<OnScreenTouchPad>(input, "<Touchscreen>/touch9/delta");
    InputAction& look = *asset->findAction("Look");
    std::vector<Vector2> readInUpdate;
    // Reads during Update, as game code would. The drag by (20,-20) on screen must still be there
    // as (20,20) in the first step and be gone in the second.
    auto hook = engine.addPhaseHook(FramePhase::Update, [&] { readInUpdate.push_back(look.readValue<Vector2>()); });
    ui.pointerInput().down(3, {500, 100});
    ui.pointerInput().move(3, {520, 80});
    engine.step();
    engine.step();
    EXPECT_EQ(readInUpdate, (std::vector<Vector2>{{20.0f, 20.0f}, {0.0f, 0.0f}}));
}

} // namespace
} // namespace engine
