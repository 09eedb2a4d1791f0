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
    EXPECT_THROW(inputAxis(input, "Mouse X"), std::invalid_argument);
    EXPECT_THROW(inputAxis(input, "vertical"), std::invalid_argument);
}

TEST(LegacyInput, AScriptedRunOnTheEngineInputDrivesThem) {
    Engine engine;
    InputSystem& input = InputSystem::of(engine);
    EXPECT_EQ(&InputSystem::of(engine), &input);
    ScriptedInput script;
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

} // namespace
} // namespace engine
