/*
 * Pushes hand-made SDL events into the queue and checks that they arrive as button clicks, typed
 * text, input control values, pause and focus changes or a quit request. The fixture's tests push
 * events, then usually call frame(), which pumps the queue into the engine and steps once so that
 * the UI acts on them. The last test builds its own window to show that pointers go to a UI system
 * supplied by the caller.
 */
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "offscreen_fixture.h"

#include <SDL2/SDL.h>
#include <cstdio>

namespace desktoptest {
namespace {

class WindowInputTest : public OffscreenTest {
protected:
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 only when the event was queued, not filtered or failed. A failed assertion
        // here leaves this helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void pushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }

    void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }

    // A button at canvas (400,200) size (200,100): screen (200,100)-(300,150), centre (250,125).
    engine::Button& addButton() {
        engine::Canvas& canvas = addCanvas("Canvas", 0);
        engine::GameObject& o =
            box("Play", canvas.gameObject(), {400.0f, 200.0f}, {200.0f, 100.0f}, engine::Color::white());
        auto& button = o.addComponent<engine::Button>();
        // Kept in the fixture, as the clicks are counted after this function returns.
        connection = button.onClick.subscribe([this] { ++clicks; });
        engine.step();
        return button;
    }

    void frame() {
        app->pumpEvents();
        engine.step();
    }

    int clicks = 0;
    engine::Connection connection;
};

TEST_F(WindowInputTest, ClickAtAButtonsCentrePressesIt) {
    engine::Button& button = addButton();
    pushButton(SDL_MOUSEBUTTONDOWN, 250, 125);
    frame();
    EXPECT_TRUE(button.isPressed());
    // The release is sent in a later frame, so the pressed state can be seen in between.
    pushButton(SDL_MOUSEBUTTONUP, 250, 125);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
}

TEST_F(WindowInputTest, TypedTextAndBackspaceReachTheFocusedField) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    engine::GameObject& o =
        box("Field", canvas.gameObject(), {400.0f, 200.0f}, {200.0f, 100.0f}, engine::Color::white());
    auto& field = o.addComponent<engine::InputField>();
    engine.step();
    // The field has the same box as addButton()'s button, so its centre is (250,125) too; the
    // click gives it the focus that typing needs.
    pushButton(SDL_MOUSEBUTTONDOWN, 250, 125);
    pushButton(SDL_MOUSEBUTTONUP, 250, 125);
    frame();
    ASSERT_TRUE(field.isFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last character takes three bytes in UTF-8, so a backspace that cut a single byte would
    // not leave "42".
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "42鼠");
    push(text);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    frame();
    frame();
    EXPECT_EQ(field.text(), "42");
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    frame();
    frame();
    EXPECT_FALSE(field.isFocused());
}

TEST_F(WindowInputTest, AnEventSystemSwitchedOffTakesNoClicksFromTheWindow) {
    engine::Button& button = addButton();
    auto& events = engine.createObject("EventSystem").addComponent<engine::EventSystem>();
    // While it is off the clicks are dropped, not stored: after it is switched back on, the count
    // reaches 1 and not 2.
    events.setEnabled(false);
    pushButton(SDL_MOUSEBUTTONDOWN, 250, 125);
    pushButton(SDL_MOUSEBUTTONUP, 250, 125);
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
    events.setEnabled(true);
    pushButton(SDL_MOUSEBUTTONDOWN, 250, 125);
    pushButton(SDL_MOUSEBUTTONUP, 250, 125);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, ClickBesideTheButtonDoesNothing) {
    addButton();
    // The button ends at x 300, so this misses it by 5 pixels at the same height.
    pushButton(SDL_MOUSEBUTTONDOWN, 305, 125);
    pushButton(SDL_MOUSEBUTTONUP, 305, 125);
    frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowInputTest, FingerTapPressesTheButton) {
    addButton();
    SDL_Event e{};
    e.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window: 250 / 640 = 0.390625, and 125 / 360 is
    // about 0.347.
    e.tfinger.x = 250.0f / kWidth;
    e.tfinger.y = 125.0f / kHeight;
    e.type = SDL_FINGERDOWN;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, KeysAndMouseReachTheInputControls) {
    pushKey(SDL_KEYDOWN, SDLK_w);
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 100;
    push(move);
    // The second move sets the expected delta: 130 - 100 = 30 and 90 - 100 = -10. The first adds
    // nothing to it.
    move.motion.x = 130;
    move.motion.y = 90;
    push(move);
    engine::InputSystem& input = app->input();
    EXPECT_EQ(&input, &engine::InputSystem::of(engine));
    engine::Vector2 deltaInUpdate{0.0f};
    // The delta is read inside the Update phase, while the frame that received it is running, and
    // each frame overwrites the last value.
    engine::Connection seen =
        engine.addPhaseHook(engine::FramePhase::Update, [&] { deltaInUpdate = input.value("<Mouse>/delta"); });
    frame();
    EXPECT_EQ(input.value("<Keyboard>/w").x, 1.0f);
    EXPECT_EQ(input.value("<Keyboard>/space").x, 1.0f);
    EXPECT_EQ(input.value("<Mouse>/position"), (engine::Vector2{130.0f, 90.0f}));
    EXPECT_EQ(deltaInUpdate, (engine::Vector2{30.0f, -10.0f}));

    pushKey(SDL_KEYUP, SDLK_w);
    frame();
    EXPECT_EQ(input.value("<Keyboard>/w").x, 0.0f);
    EXPECT_EQ(input.value("<Keyboard>/space").x, 1.0f);
    EXPECT_EQ(deltaInUpdate, (engine::Vector2{0.0f, 0.0f})) << "a delta lasts one frame";
}

TEST_F(WindowInputTest, MinimisingOrLosingFocusPausesAndComingBackResumes) {
    std::vector<bool> pauses;
    engine::Connection c = engine.pauseChanged.subscribe([&](bool paused) { pauses.push_back(paused); });
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(engine.isPaused());
    EXPECT_FALSE(engine.hasFocus());
    // Both events arrive before one frame: focus is back but the window is minimised, which alone
    // keeps the pause.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_TRUE(engine.isPaused()) << "still minimised";
    EXPECT_TRUE(engine.hasFocus());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_FALSE(engine.isPaused());
    // Two causes overlapped, yet listeners hear one pause and one resume.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowInputTest, ClosingTheWindowRequestsTheQuit) {
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    // Pumping alone raises the request; no step is needed.
    app->pumpEvents();
    EXPECT_TRUE(engine.quitRequested());
}

// The game's own UI system (its event system's) takes the window's pointers once it exists, at the window's size.
TEST(GameUiSystemTest, PointersGoToTheUiSystemTheGameGives) {
    engine::Engine engine;
    // Declared before app, so it is destroyed after it: the window's callback reads this pointer
    // by reference.
    std::unique_ptr<engine::UiSystem> gameUi;
    engine::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.videoDriver = "offscreen";
    std::unique_ptr<engine::DesktopApp> app;
    try {
        app = std::make_unique<engine::DesktopApp>(engine, settings, [&] { return gameUi.get(); });
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no offscreen video: " << e.what();
    }
    gameUi = std::make_unique<engine::UiSystem>(engine);
    engine::GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<engine::RectTransform>();
    canvasObject.addComponent<engine::Canvas>();
    engine::GameObject& o = engine.createObject("Play", &canvasObject);
    o.addComponent<engine::RectTransform>().placeTopLeft({600.0f, 300.0f}, {40.0f, 40.0f});
    o.addComponent<engine::Image>();
    int clicks = 0;
    engine::Connection c = o.addComponent<engine::Button>().onClick.subscribe([&] { ++clicks; });

    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    // There is no scaler here, so canvas units are pixels: 600 + 40 / 2 = 620 and 300 + 40 / 2 =
    // 320.
    e.button.x = 620;
    e.button.y = 320;
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    app->pumpEvents();
    // The pointers must already be waiting in the game's UI system before the step uses them.
    EXPECT_FALSE(gameUi->pointerInput().empty());
    engine.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameUi->screenSize(), (engine::Vector2{kWidth, kHeight}));
}

} // namespace
} // namespace desktoptest
