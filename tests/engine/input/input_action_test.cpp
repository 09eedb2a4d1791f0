/*
 * Loads actions from the shared JSON definition, writes control values straight into an
 * InputSystem and checks what the actions report. The fixture loads the asset but leaves its maps
 * disabled, so a test has to enable a map before it can expect notifications. Most tests then
 * follow one path: a write changes a control, the bound action changes phase, and a journal or a
 * subscribed lambda records it. An explicit update() matters only for initial state checks and for
 * delta controls. The last test needs no fixture and feeds malformed definitions to the loader.
 */
#include "engine/input/action_journal.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/input/player_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using enginetest::ActionJournal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The asset is created by the input system, so input must be declared before it: members are
// initialised in declaration order and destroyed in reverse.
class InputActions : public ::testing::Test {
protected:
    InputActions() : asset(input.loadActions(enginetest::kPlayerActions)) {}

    // Dereferences the lookup without a check, so the path must name an existing action. A bare
    // name such as "Move" works as well as one qualified by its map.
    InputAction& action(const char* path) { return *asset->findAction(path); }

    InputSystem input;
    std::unique_ptr<InputActionAsset> asset;
};

TEST_F(InputActions, DefinitionGivesMapsActionsAndBindings) {
    ASSERT_EQ(asset->mapCount(), 2u);
    EXPECT_EQ(asset->map(0).name(), "CharacterControls");
    EXPECT_EQ(asset->map(0).actionCount(), 4u);
    EXPECT_EQ(asset->findAction("UI/SkipCutScene")->actionMap().name(), "UI");
    EXPECT_EQ(asset->findAction("CharacterControls/Nope"), nullptr);
    // The stick, the composite entry and its four key parts count as separate bindings, which
    // makes six. The whole asset has ten in the first map and one in the second.
    EXPECT_EQ(action("Move").bindings().size(), 6u);
    EXPECT_EQ(asset->bindings().size(), 11u);
    EXPECT_EQ(action("Move").type(), InputActionType::Value);
    EXPECT_EQ(action("Jump").type(), InputActionType::Button);
}

struct NormaliseCase {
    Vector2 stick;
    Vector2 expected;
};

TEST_F(InputActions, MoveDeliversTheStickAsAUnitVector) {
    // The third stick has length 0.5, so (0.3,0.4) becomes (0.6,0.8). The fourth has length 5 and
    // shrinks to (-0.6,0.8), so short and long input both end at length 1.
    const NormaliseCase cases[] = {
        {{0.3f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -0.1f}, {0.0f, -1.0f}},
        {{0.3f, 0.4f}, {0.6f, 0.8f}},
        {{-3.0f, 4.0f}, {-0.6f, 0.8f}},
    };
    asset->map(0).enable();
    InputAction& move = action("Move");
    for (const auto& c : cases) {
        // Starts at (9,9), which no case expects, so a missing notification fails the comparison
        // instead of passing on a leftover value.
        Vector2 delivered{9.0f};
        auto sub = move.performed.subscribe([&](const auto& ctx) { delivered = ctx.template readValue<Vector2>(); });
        input.write("<Gamepad>/leftStick", c.stick);
        EXPECT_NEAR(delivered.x, c.expected.x, 1e-6f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(delivered.y, c.expected.y, 1e-6f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(glm::length(move.readValue<Vector2>()), 1.0f, 1e-6f);
    }
}

TEST_F(InputActions, KeyboardCompositeGivesUnitDirectionsDiagonalsIncluded) {
    asset->map(0).enable();
    InputAction& move = action("Move");
    input.write("<Keyboard>/w", 1.0f);
    EXPECT_EQ(move.readValue<Vector2>(), Vector2(0.0f, 1.0f));
    // W and D together give (1,1), and dividing by its length of about 1.414 leaves 0.7071 on both
    // axes.
    input.write("<Keyboard>/d", 1.0f);
    EXPECT_NEAR(move.readValue<Vector2>().x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(move.readValue<Vector2>().y, 0.70710678f, 1e-6f);
    input.write("<Keyboard>/s", 1.0f); // up and down cancel out
    EXPECT_EQ(move.readValue<Vector2>(), Vector2(1.0f, 0.0f));
}

TEST_F(InputActions, ValuePhasesStartPerformAndCancelWithZero) {
    asset->map(0).enable();
    // Steer has no processor, so the journal shows the stick values exactly as written, while Move
    // would turn them into unit vectors.
    ActionJournal steer(action("Steer"));
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f});
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f}); // unchanged: nothing
    input.write("<Gamepad>/rightStick", Vector2{0.25f, 0.0f});
    // A value action ends when its control returns to zero. The cancel already reads zero, and the
    // action goes back to Waiting because its map is still enabled.
    input.write("<Gamepad>/rightStick", Vector2{0.0f, 0.0f});
    EXPECT_THAT(steer.take(), ElementsAre("started(0.5,0)", "performed(0.5,0)", "performed(0.25,0)", "canceled(0,0)"));
    EXPECT_EQ(action("Steer").phase(), InputActionPhase::Waiting);
}

TEST_F(InputActions, ButtonReportsPressAndReleaseOnlyOnce) {
    asset->map(0).enable();
    ActionJournal jump(action("Jump"));
    // A partial press sends nothing at all, not even a start, so started and performed arrive
    // together once the press point is passed.
    input.write("<Keyboard>/space", 0.3f); // below the press point
    EXPECT_THAT(jump.take(), IsEmpty());
    input.write("<Keyboard>/space", 1.0f);
    input.write("<Gamepad>/buttonNorth", 1.0f); // a second control of the same action while held
    input.write("<Keyboard>/space", 0.0f);      // the other one still holds it
    // Taken after space has gone up, so this also shows that the release sent no cancel while
    // buttonNorth was still down.
    EXPECT_THAT(jump.take(), ElementsAre("started(1,0)", "performed(1,0)"));
    input.write("<Gamepad>/buttonNorth", 0.0f);
    EXPECT_THAT(jump.take(), ElementsAre("canceled(0,0)"));
}

TEST_F(InputActions, DisabledActionsHearNothingAndDisablingCancels) {
    ActionJournal steer(action("Steer"));
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f});
    EXPECT_THAT(steer.take(), IsEmpty());
    // Back to zero before enabling: Steer has no initial state check, so a stick still held at
    // that moment would be ignored until it had been released.
    input.write("<Gamepad>/rightStick", Vector2{0.0f});

    asset->map(0).enable();
    EXPECT_TRUE(asset->map(0).enabled());
    EXPECT_FALSE(asset->map(1).enabled());
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f});
    // Disabling the map in the middle of a gesture sends the cancel itself, with a zero value,
    // although the stick is still at 0.5.
    asset->map(0).disable();
    EXPECT_THAT(steer.take(), ElementsAre("started(0.5,0)", "performed(0.5,0)", "canceled(0,0)"));
    EXPECT_EQ(action("Steer").phase(), InputActionPhase::Disabled);
}

TEST_F(InputActions, InitialStateCheckReportsAHeldStickAtTheNextUpdate) {
    input.write("<Gamepad>/leftStick", Vector2{0.0f, 0.5f});
    ActionJournal move(action("Move"));
    // Enabling only schedules the check. The held stick is reported by the next update, normalised
    // from (0,0.5) to (0,1), and the update after that does not repeat it.
    asset->map(0).enable();
    EXPECT_THAT(move.take(), IsEmpty());
    input.update();
    EXPECT_THAT(move.take(), ElementsAre("started(0,1)", "performed(0,1)"));
    input.update();
    EXPECT_THAT(move.take(), IsEmpty());
}

TEST_F(InputActions, WithoutInitialCheckAHeldControlMustBeReleasedFirst) {
    input.write("<Keyboard>/space", 1.0f);
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f});
    ActionJournal jump(action("Jump"));
    ActionJournal steer(action("Steer"));
    asset->map(0).enable();
    input.update();
    // A changed value is not enough to start the action: the stick has not been back at zero since
    // the map was enabled, so 0.7 stays unreported just as 0.5 did.
    input.write("<Gamepad>/rightStick", Vector2{0.7f, 0.0f});
    EXPECT_THAT(jump.take(), IsEmpty());
    EXPECT_THAT(steer.take(), IsEmpty());

    // The release ends the wait without a notification of its own, and the press after it counts
    // as a new one.
    input.write("<Keyboard>/space", 0.0f);
    input.write("<Keyboard>/space", 1.0f);
    EXPECT_THAT(jump.take(), ElementsAre("started(1,0)", "performed(1,0)"));
}

TEST_F(InputActions, DeltaControlsFallBackToZeroAtTheNextUpdate) {
    asset->map(0).enable();
    input.update(); // the initial checks find nothing
    ActionJournal look(action("Look"));
    input.write("<Touchscreen>/touch9/delta", Vector2{3.0f, -2.0f});
    EXPECT_THAT(look.take(), ElementsAre("started(3,-2)", "performed(3,-2)"));
    // Nothing writes a zero here. The update resets the delta control, and that reset is what
    // cancels Look.
    input.update();
    EXPECT_THAT(look.take(), ElementsAre("canceled(0,0)"));
    // The lookup ignores case, so this differently spelled path reaches the control written above.
    EXPECT_EQ(input.value("<touchscreen>/TOUCH9/delta"), Vector2{0.0f});
}

TEST_F(InputActions, AHandlerThatDisablesTheActionStopsTheRestOfThatNotification) {
    asset->map(0).enable();
    InputAction& steer = action("Steer");
    // The journal must subscribe before the disabling handler. It then hears started first,
    // followed by the cancel that disable() sends from inside the notification, and performed no
    // longer follows.
    ActionJournal journal(steer);
    auto sub = steer.started.subscribe([&](const auto&) { steer.disable(); });
    input.write("<Gamepad>/rightStick", Vector2{0.5f, 0.0f});
    EXPECT_THAT(journal.take(), ElementsAre("started(0.5,0)", "canceled(0,0)"));
    EXPECT_EQ(steer.phase(), InputActionPhase::Disabled);
}

TEST_F(InputActions, AssetOutlivingItsSystemStaysQuiet) {
    auto system = std::make_unique<InputSystem>();
    auto orphan = system->loadActions(enginetest::kPlayerActions);
    orphan->enable();
    // From here on the asset has no system to talk to. Enabling and disabling must still work and
    // keep the maps' own state, without reaching into the destroyed object.
    system.reset();
    orphan->disable();
    orphan->enable();
    EXPECT_TRUE(orphan->map(0).enabled());
}

TEST(InputActionDefinition, MalformedDefinitionsFailWithTheReason) {
    // Each pair holds a definition and a piece of the message it must cause. In the 'forward' case
    // the composite before the part is valid, so only the part's name can be at fault.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"name": "x"})", "no list of maps"},
        {R"({"maps": [{"actions": []}]})", "has no name"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "PassThrough"}]}]})", "unsupported type"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value", "processors": "Invert"}]}]})",
         "unknown processor 'Invert'"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "interactions": "Hold"}]}]})",
         "interactions"},
        {R"({"maps": [{"name": "M", "actions": [], "bindings": [{"path": "<Keyboard>/a", "action": "B"}]}]})",
         "unknown action 'B'"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}],
             "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true}]}]})",
         "no composite before it"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}],
             "bindings": [{"name": "c", "path": "1DAxis", "action": "A", "isComposite": true}]}]})",
         "not supported"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}],
             "bindings": [{"name": "c", "path": "2DVector", "action": "A", "isComposite": true},
                          {"name": "forward", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true}]}]})",
         "unknown composite part 'forward'"},
        {R"({"maps": [{"name": "M", "actions": [{"name": 5, "type": "Value"}]}]})", "wrong type"},
        {R"({"maps": [{"name": "M"}, {"name": "M"}]})", "appears twice"},
    };
    InputSystem input;
    for (const auto& [json, reason] : cases) {
        try {
            input.loadActions(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(reason)) << json;
        }
    }
}

} // namespace
} // namespace engine
