/*
 * Follows player input from the device to the events and values the game reads, without a rat in
 * the scene. Scripted device values or hand-made pointer events go in, and the tests look at the
 * reader's events, the stick's value in the input system, or the static
 * SuperJoystick::PullMagnitude. That static is written through both the on-screen stick and the
 * move tutorial and outlives each test's engine, so the tests that drag also release the pointer,
 * which returns it to zero. Scripted input arrives only while a test runs frames.
 */
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "framework/fake_preference_store.h"
#include "game/player/input/input_reader.h"
#include "game/player/input/move_tutorial.h"
#include "game/player/input/super_joystick.h"
#include "game/shell/ads/game_analytics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// Records the reader's output as plain data: move values in one list, and the button events as
// words in a single shared list, so the order between different buttons can be compared too.
class Reader : public ::testing::Test {
protected:
    void SetUp() override {
        // Enabled before the script is attached, so the reader is already listening when the first
        // scripted frame is fed.
        reader.OnEnable();
        connections.push_back(reader.MoveEvent.subscribe([this](engine::Vector2 v) { moves.push_back(v); }));
        connections.push_back(reader.JumpEvent.subscribe([this] { events.push_back("jump"); }));
        connections.push_back(reader.AttackEvent.subscribe([this] { events.push_back("attack"); }));
        connections.push_back(reader.PickupEvent.subscribe([this] { events.push_back("pickup"); }));
        connections.push_back(reader.ThrowEvent.subscribe([this] { events.push_back("throw"); }));
        connections.push_back(reader.FlyUpEvent.subscribe([this] { events.push_back("up"); }));
        connections.push_back(reader.FlyDownEvent.subscribe([this] { events.push_back("down"); }));
        source = input.addSource(script);
    }

    engine::Engine engine;
    engine::InputSystem& input = engine::InputSystem::of(engine);
    InputReader reader{input};
    engine::ScriptedInput script;
    engine::Connection source;
    // Declared after the reader and so destroyed before it, as members go in reverse order; the
    // lambdas hold `this` and belong to subscriptions on the reader's events.
    std::vector<engine::Connection> connections;
    std::vector<engine::Vector2> moves;
    std::vector<std::string> events;
};

TEST_F(Reader, TheStickReportsEveryChangeAndItsReleaseAsZero) {
    script.set(1, "<Gamepad>/leftStick", engine::Vector2{0.0f, 0.5f})
        .set(2, "<Gamepad>/leftStick", engine::Vector2{0.3f, 0.4f})
        .set(3, "<Gamepad>/leftStick", engine::Vector2{0.0f});
    engine.runFrames(4);
    // Stops the test here if too few values came, since front() and the index size() - 2 below
    // need them.
    ASSERT_GE(moves.size(), 3u);
    // Normalised: any pull is a unit direction.
    EXPECT_NEAR(moves.front().y, 1.0f, 1e-5f);
    // The last value before the release: (0.3, 0.4) has length 0.5, so normalising gives (0.6,
    // 0.8). The zero that follows must stay zero rather than be divided by its own length.
    EXPECT_NEAR(moves[moves.size() - 2].x, 0.6f, 1e-5f);
    EXPECT_EQ(moves.back(), engine::Vector2{0.0f});
    EXPECT_FALSE(reader.IsMoveFromKeyboard);
}

TEST_F(Reader, ButtonsRaiseWhenPerformedAndFlyBothWays) {
    script.tap(1, "<Keyboard>/space")
        .tap(2, "<Gamepad>/buttonEast")
        .tap(3, "<Gamepad>/buttonSouth")
        .tap(4, "<Gamepad>/buttonWest")
        .press(5, "<Gamepad>/rightStickPress")
        .release(7, "<Gamepad>/rightStickPress");
    // Stops between the press on frame 5 and the release on frame 7, the only stretch where
    // IsFlyPressed can be seen as true. The next three frames take in the release.
    engine.runFrames(6);
    EXPECT_TRUE(reader.IsFlyPressed);
    engine.runFrames(3);
    EXPECT_FALSE(reader.IsFlyPressed);
    // One control gives two events: pressing the right stick raises "up" and letting it go raises
    // "down".
    EXPECT_EQ(events, (std::vector<std::string>{"jump", "attack", "pickup", "throw", "up", "down"}));
}

TEST_F(Reader, ADisabledMapIsDeaf) {
    reader.DisableAllInput();
    script.tap(1, "<Keyboard>/space");
    engine.runFrames(3);
    EXPECT_TRUE(events.empty());
    reader.EnableAllInput();
    // The script goes on counting frames from the first run, so frame 4 falls in the second one. A
    // single "jump" at the end shows that the tap made while disabled was dropped, not kept for
    // later.
    script.tap(4, "<Keyboard>/space");
    engine.runFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"jump"}));
}

TEST(PlayerInputTest, TheActionSetHasItsTwoMapsAndTheUiMapStaysOff) {
    engine::InputSystem input;
    PlayerInput actions(input);
    EXPECT_EQ(actions.asset().name(), "PlayerInput");
    EXPECT_EQ(actions.CharacterControls().Get().actionCount(), 7u);
    EXPECT_EQ(actions.CharacterControls().Fly().name(), "Fly");
    EXPECT_EQ(actions.UI().SkipCutScene().name(), "SkipCutScene");
    EXPECT_TRUE(actions.Contains(actions.CharacterControls().Look()));
    // Compares addresses: the "map/action" path must lead to the very same action object as the
    // accessor, not to an equal copy.
    EXPECT_EQ(actions.FindAction("UI/SkipCutScene"), &actions.UI().SkipCutScene());
    EXPECT_FALSE(actions.UI().enabled());
    const auto bindings = actions.bindings();
    const int space = actions.FindBinding("<Keyboard>/space");
    // FindBinding gives -1 when nothing matches, which would become a huge index in the cast
    // below, so the test stops here in that case.
    ASSERT_GE(space, 0);
    EXPECT_EQ(bindings[static_cast<std::size_t>(space)].action, "Jump");
    EXPECT_EQ(actions.FindBinding("<Keyboard>/nothing"), -1);
    // Enumerating covers both maps: the seven character actions plus SkipCutScene.
    EXPECT_EQ(actions.GetEnumerator().size(), 8u);
}

// Builds a SuperJoystick from bare objects, with a background and a handle under a canvas, and
// sends it pointer events by direct call, so no screen or hit test takes part.
class Stick : public ::testing::Test {
protected:
    void SetUp() override {
        auto& area = engine.createObject("area");
        area.addComponent<engine::Canvas>();
        area.addComponent<engine::RectTransform>();
        stick = &area.addComponent<SuperJoystick>(input, "<Gamepad>/leftStick");
        auto& bg = engine.createObject("bg", &area).addComponent<engine::RectTransform>();
        bg.anchorMin = bg.anchorMax = {0.0f, 0.0f};
        auto& handle = engine.createObject("handle", &area).addComponent<engine::RectTransform>();
        handle.anchorMin = handle.anchorMax = {0.0f, 0.0f};
        stick->joystickBg = &bg;
        stick->joystickHandle = &handle;
        // Runs one frame on the finished hierarchy before a test sends its first event.
        engine.step();
    }
    // Takes the handler as a member pointer, so press, drag and release share one way of building
    // the event.
    void event(void (SuperJoystick::*handler)(const engine::PointerEventData&), engine::Vector2 at) {
        engine::PointerEventData e;
        e.position = at;
        (stick->*handler)(e);
    }

    engine::Engine engine;
    engine::InputSystem& input = engine::InputSystem::of(engine);
    SuperJoystick* stick = nullptr;
};

TEST_F(Stick, PullIsMeasuredFromThePressPoint) {
    event(&SuperJoystick::onPointerDown, {300.0f, 300.0f});
    // Longer than the 0.1 s the background needs to glide under the finger; until then the stick
    // ignores drags.
    engine.runSeconds(0.15);
    ASSERT_TRUE(stick->canDragging);
    struct Case {
        engine::Vector2 at;
        float pull;
    };
    // A full pull is 120 pixels: 60 to the right gives 0.5, 120 up gives 1, and 200 down is held
    // at 1. The drags follow one another without a new press, so each distance must be taken from
    // (300, 300), not from the previous point.
    for (const Case c : {Case{{360.0f, 300.0f}, 0.5f}, Case{{300.0f, 180.0f}, 1.0f}, Case{{300.0f, 500.0f}, 1.0f}}) {
        event(&SuperJoystick::onDrag, c.at);
        EXPECT_NEAR(SuperJoystick::PullMagnitude, c.pull, 1e-4f);
    }
    // Dragged upwards on the screen: the stick reads up.
    event(&SuperJoystick::onDrag, {300.0f, 180.0f});
    EXPECT_NEAR(input.value("<Gamepad>/leftStick").y, 1.0f, 1e-4f);
    event(&SuperJoystick::onPointerUp, {300.0f, 180.0f});
    EXPECT_EQ(SuperJoystick::PullMagnitude, 0.0f);
    EXPECT_EQ(input.value("<Gamepad>/leftStick"), engine::Vector2{0.0f});
}

TEST_F(Stick, AQuickTapNeverArms) {
    event(&SuperJoystick::onPointerDown, {300.0f, 300.0f});
    // Half of the 0.1 s arming time, so the drag that follows must leave both the pull and the
    // stick at zero.
    engine.runSeconds(0.05);
    event(&SuperJoystick::onDrag, {360.0f, 300.0f});
    EXPECT_EQ(SuperJoystick::PullMagnitude, 0.0f);
    EXPECT_EQ(input.value("<Gamepad>/leftStick"), engine::Vector2{0.0f});
    event(&SuperJoystick::onPointerUp, {360.0f, 300.0f});
    // Waits past the moment the stick would have armed: a release has to cancel the pending
    // arming, or the stick would become draggable with no finger on it.
    engine.runSeconds(0.2);
    EXPECT_FALSE(stick->canDragging);
}

TEST_F(Stick, WithGameTimeStoppedTheStickDoesNotArm) {
    engine.setTimeScale(0.0f);
    event(&SuperJoystick::onPointerDown, {300.0f, 300.0f});
    // Five times the arming delay, yet nothing arms, because the delay is counted in scaled game
    // time.
    engine.runSeconds(0.5);
    EXPECT_FALSE(stick->canDragging);
    engine.setTimeScale(1.0f);
}

TEST(MoveTutorialTest, TheFirstPressEverIsReportedOnce) {
    engine::Engine engine;
    std::vector<std::string> sent;
    // The sink is static and captures the local list by reference, so it is cleared below before
    // the list goes out of scope.
    GameAnalytics::OneParamSink = [&](const std::string& name) { sent.push_back(name); };
    auto store = std::make_shared<framework::testing::FakePreferenceStore>();
    auto& o = engine.createObject("tutorialStick");
    auto& stick = o.addComponent<engine::OnScreenStick>(engine::InputSystem::of(engine), "<Gamepad>/leftStick", 100.0f);
    auto& tutorial = o.addComponent<MoveTutorial>();
    tutorial.Inject(store);
    tutorial.onScreenStick = &stick;
    engine.step();
    engine::PointerEventData e;
    // The second round repeats the whole gesture to show that the pull works each time while the
    // event is sent just once.
    for (int i = 0; i < 2; ++i) {
        tutorial.onPointerDown(e);
        // 50 pixels out of the stick's range of 100 make a pull of 0.5.
        e.position = {50.0f, 0.0f};
        tutorial.onDrag(e);
        EXPECT_NEAR(SuperJoystick::PullMagnitude, 0.5f, 1e-4f);
        tutorial.onPointerUp(e);
        EXPECT_EQ(SuperJoystick::PullMagnitude, 0.0f);
        e.position = {0.0f, 0.0f};
    }
    GameAnalytics::OneParamSink = nullptr;
    EXPECT_EQ(sent, (std::vector<std::string>{"tut_tap_btn_move_around"}));
    // The same name serves as the event and as the stored key; the stored 1 is what remains of the
    // first press.
    EXPECT_EQ(store->getInt("tut_tap_btn_move_around"), 1);
}

} // namespace
} // namespace game
