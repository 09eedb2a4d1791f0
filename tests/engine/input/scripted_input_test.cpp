/*
 * Checks two ways of feeding an InputSystem: a script whose steps are tied to frames, and an
 * adapter that takes desktop key and mouse events. A script has to be added as a source, and its
 * steps then run while the engine steps. The adapter writes at once, so its tests need no engine
 * and call update() by hand where a frame boundary matters.
 */
#include "engine/core/engine.h"
#include "engine/input/action_journal.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/input/player_actions.h"
#include "engine/input/scripted_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using enginetest::ActionJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ScriptedInputRun, StepsReachTheActionsInTheirFramesInWritingOrder) {
    Engine engine;
    InputSystem input{engine};
    auto asset = input.loadActions(enginetest::kPlayerActions);
    asset->enable();
    ActionJournal jump(*asset->findAction("Jump"));
    ActionJournal steer(*asset->findAction("Steer"));
    std::vector<std::int64_t> calledAt;

    ScriptedInput script;
    // The steps are deliberately not in frame order: frame 2 is written before frame 1. Within one
    // frame the writing order counts, so 0.5 arrives before 0.25. A tap presses in its own frame
    // and releases in the next, here 2 and 3.
    script.tap(2, "<Keyboard>/space")
        .set(1, "<Gamepad>/rightStick", Vector2{0.5f, 0.0f})
        .set(1, "<Gamepad>/rightStick", Vector2{0.25f, 0.0f})
        .call(3, [&] { calledAt.push_back(engine.time().frameCount); });
    // Script frames count from here, so the first step below plays frame 0, which has no steps.
    auto source = input.addSource(script);

    engine.step(); // frame 0 of the script
    EXPECT_THAT(steer.take(), IsEmpty());
    engine.step();
    EXPECT_THAT(steer.take(), ElementsAre("started(0.5,0)", "performed(0.5,0)", "performed(0.25,0)"));
    engine.step();
    EXPECT_THAT(jump.take(), ElementsAre("started(1,0)", "performed(1,0)"));
    engine.step();
    EXPECT_THAT(jump.take(), ElementsAre("canceled(0,0)"));
    EXPECT_EQ(calledAt.size(), 1u);
    EXPECT_TRUE(script.finished());
    // Frame 1 has already been played, so a new step for it could not run any more and is refused.
    EXPECT_THROW(script.press(1, "<Keyboard>/w"), std::invalid_argument);
}

TEST(ScriptedInputRun, ActionHandlersRunInTheInputPhaseBeforeUpdate) {
    Engine engine;
    InputSystem input{engine};
    auto asset = input.loadActions(enginetest::kPlayerActions);
    asset->enable();
    std::vector<std::string> order;
    auto jump = asset->findAction("Jump")->performed.subscribe([&](const auto&) { order.push_back("jump"); });
    auto update = engine.addPhaseHook(FramePhase::Update, [&] { order.push_back("update"); });
    ScriptedInput script;
    // A step for frame 0 is played in the very first engine step, and its handler runs before that
    // frame's Update hook.
    script.press(0, "<Gamepad>/buttonNorth");
    auto source = input.addSource(script);
    engine.step();
    EXPECT_THAT(order, ElementsAre("jump", "update"));
}

TEST(KeyboardMouseInput, KeysAndMouseWriteTheBindingsPaths) {
    InputSystem input;
    auto asset = input.loadActions(enginetest::kPlayerActions);
    asset->enable();
    input.update();
    ActionJournal skip(*asset->findAction("UI/SkipCutScene"));
    KeyboardMouse desktop(input);
    // The desktop name is translated first, because bindings use their own spelling. Escape is
    // bound only in the UI map, which is why the whole asset is enabled.
    desktop.keyDown(keyNameFromDesktop("Escape"));
    desktop.keyUp("escape");
    EXPECT_THAT(skip.take(), ElementsAre("started(1,0)", "performed(1,0)", "canceled(0,0)"));

    desktop.keyDown("w");
    EXPECT_EQ(asset->findAction("Move")->readValue<Vector2>(), Vector2(0.0f, 1.0f));

    // The first position only sets the starting point. The next two moves, (3,-1) and (2,3), add
    // up to the (5,2) expected below, since deltas accumulate until the next update.
    desktop.mouseMoved({10, 10});
    desktop.mouseMoved({13, 9});
    desktop.mouseMoved({15, 12});
    EXPECT_EQ(input.value("<Mouse>/delta"), Vector2(5.0f, 2.0f));
    EXPECT_EQ(input.value("<Mouse>/position"), Vector2(15.0f, 12.0f));
    input.update();
    EXPECT_EQ(input.value("<Mouse>/delta"), Vector2(0.0f));
    desktop.mouseButton(MouseButton::Left, true);
    EXPECT_EQ(input.value("<Mouse>/leftButton").x, 1.0f);
}

TEST(KeyboardMouseInput, DesktopKeyNamesMapOntoBindingNames) {
    // Letters become lower case, digits stay as they are, and named keys take the binding's word,
    // such as "Return" to "enter".
    const std::pair<const char*, const char*> cases[] = {
        {"Space", "space"},          {"W", "w"},  {"7", "7"}, {"Return", "enter"}, {"Up", "upArrow"},
        {"Left Shift", "leftShift"}, {"F13", ""}, {"", ""},
    };
    for (const auto& [desktop, binding] : cases) {
        EXPECT_EQ(keyNameFromDesktop(desktop), binding) << desktop;
    }
}

} // namespace
} // namespace engine
