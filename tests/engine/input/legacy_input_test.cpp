/*
 * Checks the polling queries for named axes, keys and mouse buttons against input from a keyboard
 * and mouse adapter or from a script. The first tests use a bare InputSystem and query right after
 * writing, without an update in between. Those with an Engine sample from an Update hook instead,
 * so the recorded strings show what game code would read in successive frames. There the input
 * system has to be the one that InputSystem::of gives for the engine, since the script or mouse
 * writes to it and the hook reads from it.
 */
#include "engine/core/engine.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/input/legacy_input.h"
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(LegacyInput, AxesFollowTheirKeys) {
    struct Case {
        std::vector<std::string> held;
        float vertical;
        float horizontal;
    };
    // Keys for the same direction do not add up: "w" with "upArrow" stays at 1. Opposite keys
    // cancel, so "w" with "s" gives 0.
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.0f},
        {{"w"}, 1.0f, 0.0f},
        {{"upArrow"}, 1.0f, 0.0f},
        {{"s"}, -1.0f, 0.0f},
        {{"downArrow"}, -1.0f, 0.0f},
        {{"d"}, 0.0f, 1.0f},
        {{"rightArrow"}, 0.0f, 1.0f},
        {{"a"}, 0.0f, -1.0f},
        {{"leftArrow"}, 0.0f, -1.0f},
        {{"w", "upArrow"}, 1.0f, 0.0f},
        {{"w", "s"}, 0.0f, 0.0f},
        {{"s", "a"}, -1.0f, -1.0f},
        {{"space", "e"}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new system for every case, since the keys are not released and would otherwise still
        // be held in the next one.
        InputSystem input;
        KeyboardMouse keyboard(input);
        std::string label;
        for (const std::string& key : c.held) {
            keyboard.keyDown(key);
            label += key + " ";
        }
        EXPECT_EQ(inputAxis(input, "Vertical"), c.vertical) << label;
        EXPECT_EQ(inputAxis(input, "Horizontal"), c.horizontal) << label;
    }
}

TEST(LegacyInput, ReleasedKeysLeaveTheAxisAtRest) {
    InputSystem input;
    KeyboardMouse keyboard(input);
    keyboard.keyDown("space");
    // Pressed as "W" and released as "w" below: key names ignore case, so both calls mean the same
    // key.
    keyboard.keyDown("W");
    EXPECT_TRUE(isKeyHeld(input, "space"));
    EXPECT_EQ(inputAxis(input, "Vertical"), 1.0f);
    keyboard.keyUp("space");
    keyboard.keyUp("w");
    EXPECT_FALSE(isKeyHeld(input, "space"));
    EXPECT_EQ(inputAxis(input, "Vertical"), 0.0f);
}

TEST(LegacyInput, AnAxisNobodySetUpThrows) {
    InputSystem input;
    EXPECT_THROW(inputAxis(input, "Fire1"), std::invalid_argument);
    EXPECT_THROW(inputAxis(input, "mouse x"), std::invalid_argument);
    EXPECT_FALSE(findInputAxis(input, "Fire1").has_value());
    // Axis names, unlike key names, are case-sensitive, so "vertical" is as unknown as "Fire1".
    // For an unknown name inputAxis throws, while findInputAxis returns an empty optional.
    EXPECT_THROW(inputAxis(input, "vertical"), std::invalid_argument);
}

TEST(LegacyInput, AScriptedRunOnTheEngineInputDrivesThem) {
    Engine engine;
    InputSystem& input = InputSystem::of(engine);
    EXPECT_EQ(&InputSystem::of(engine), &input);
    ScriptedInput script;
    // Frame 0 has no steps and reads "0,0". Frame 1 presses both keys. Frame 2 releases space and
    // adds "a" while upArrow is still down, which gives "1,-1".
    script.press(1, "<Keyboard>/upArrow").press(1, "<Keyboard>/space").release(2, "<Keyboard>/space");
    script.press(2, "<Keyboard>/a");
    auto source = input.addSource(script);

    std::vector<std::string> seen;
    auto hook = engine.addPhaseHook(FramePhase::Update, [&] {
        seen.push_back(std::to_string(static_cast<int>(inputAxis(input, "Vertical"))) + "," +
                       std::to_string(static_cast<int>(inputAxis(input, "Horizontal"))) +
                       (isKeyHeld(input, "space") ? ",space" : ""));
    });
    engine.runFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"0,0", "1,0,space", "1,-1"}));
}

TEST(LegacyInput, PointerAxesFollowTheMouseForOneFrame) {
    Engine engine;
    InputSystem& input = InputSystem::of(engine);
    KeyboardMouse mouse(input);
    std::vector<std::string> seen;
    auto hook = engine.addPhaseHook(FramePhase::Update, [&] {
        seen.push_back(std::to_string(inputAxis(input, "Mouse X")) + "," + std::to_string(inputAxis(input, "Mouse Y")) +
                       "," + std::to_string(inputAxis(input, "Mouse ScrollWheel")));
    });
    auto move = engine.addPhaseHook(FramePhase::Input, [&] {
        // The count is already 2 when this hook runs in the second frame, so the mouse moves after
        // that frame's update. The values therefore last through its Update phase and are cleared
        // by the third frame's update.
        if (input.updateCount() == 2) {
            // The first position only sets the starting point; otherwise the jump to (100,100)
            // would count as movement. The axes read a tenth of the input: 30 pixels give 3, 20
            // give 2 and a scroll of 2 gives 0.2.
            mouse.mouseMoved({100.0f, 100.0f});
            mouse.mouseMoved({130.0f, 80.0f}); // right 30 and up 20: the screen's pixels run downwards
            mouse.scrolled({0.0f, 2.0f});
        }
    });
    engine.runFrames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "0.000000,0.000000,0.000000");
    EXPECT_EQ(seen[1], "3.000000,2.000000,0.200000");
    EXPECT_EQ(seen[2], "0.000000,0.000000,0.000000"); // the mouse rests: the axes fall back to zero
}

TEST(LegacyInput, MouseButtonsByNameAndNumber) {
    Engine engine;
    InputSystem& input = InputSystem::of(engine);
    ScriptedInput script;
    script.press(1, "<Mouse>/rightButton").press(2, "<Mouse>/leftButton").release(3, "<Mouse>/rightButton");
    auto source = input.addSource(script);
    std::vector<std::string> seen;
    auto hook = engine.addPhaseHook(FramePhase::Update, [&] {
        std::string held;
        // The digits stand for buttons -1 to 3, so the left button (0) is the second digit and the
        // right button (1) the third. Numbers outside the known buttons must read as not held
        // instead of failing.
        for (int b = -1; b <= 3; ++b) {
            held += isMouseButtonHeld(input, b) ? '1' : '0';
        }
        held += isMouseButtonHeld(input, MouseButton::Right) ? "R" : "-";
        seen.push_back(held);
    });
    engine.runFrames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"00000-", "00100R", "01100R", "01000-"}));
}

} // namespace
} // namespace engine
