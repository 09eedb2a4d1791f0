/*
 * Checks text entry, input locks, the screen transition cover and immediate-mode overlays against
 * a running engine. Input tests queue pointer presses, typed text and keys on the UiSystem, step
 * the engine so that they are handled in order, then read the widgets and the events they raised.
 * The cover test runs whole frames instead, with the time scale at 0, and the overlay test
 * collects labels without a UI fixture.
 */
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen_transition_cover.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The field is built by member initialisers, which run after the UiFixture base is ready and
// before the constructor body attaches its text and placeholder. The connections are declared
// after the vectors their handlers write to, so they are destroyed first.
class InputFieldTest : public ::testing::Test, public enginetest::UiFixture {
protected:
    InputFieldTest() {
        field.textComponent = &box("Text", fieldObject, {0, 0}, {300, 60}, false).addComponent<Text>();
        field.placeholder = &box("Placeholder", fieldObject, {0, 0}, {300, 60}, false);
        ended = field.onEndEdit.subscribe([this](const std::string& s) { endings.push_back(s); });
        changed = field.onValueChanged.subscribe([this](const std::string& s) { values.push_back(s); });
    }
    // Queues press and release together, so a single step handles the whole tap.
    void tap(Vector2 at) {
        ui.pointerInput().down(0, at);
        ui.pointerInput().up(0, at);
        engine.step();
    }

    GameObject& fieldObject = box("Field", canvasObject, {100, 100}, {300, 60});
    InputField& field = fieldObject.addComponent<InputField>();
    std::vector<std::string> endings;
    std::vector<std::string> values;
    Connection ended;
    Connection changed;
};

TEST_F(InputFieldTest, APressGivesItTheKeyboardAndAPressElsewhereEndsTheEdit) {
    // This text is dropped, not saved for the field that gets the keyboard next: it never shows up
    // in the values below.
    ui.typeText("lost"); // nothing has the keyboard yet
    tap({150, 130});
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ui.focusedField(), &field);
    ui.typeText("Ra");
    // Backspace then removes the last character whole, although it takes three bytes in UTF-8.
    // Each typed chunk raises one change event and so does the backspace, which makes three
    // values.
    ui.typeText("t 鼠");
    ui.pressTextKey(TextKey::Backspace);
    engine.step();
    EXPECT_EQ(field.text(), "Rat ");
    EXPECT_EQ(field.textComponent->text, "Rat ");
    EXPECT_FALSE(field.placeholder->activeSelf());
    EXPECT_EQ(values, (std::vector<std::string>{"Ra", "Rat 鼠", "Rat "}));
    // This point lies outside the field, which spans 100 to 400 across and 100 to 160 down. Losing
    // the keyboard raises the end event once, with the final text.
    tap({700, 400});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(endings, std::vector<std::string>{"Rat "});
    ui.typeText("x");
    engine.step();
    EXPECT_EQ(field.text(), "Rat ");
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitKeepOnlyWhatTheyAllow) {
    // A limit of 0 means no limit.
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // Line breaks, tabs and bytes that are not valid UTF-8 are dropped. The limit counts
    // characters, not bytes: three of these take nine bytes. An integer keeps a minus only at the
    // front, so "-12a-3.5" loses the letter, the second minus and the point; a decimal keeps its
    // first point only.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "a\nb\tc", "abc"},
        {InputField::ContentType::Standard, 3, "鼠鼠鼠鼠", "鼠鼠鼠"},
        {InputField::ContentType::Standard, 0, "ok\xff\xfe!", "ok!"},
        {InputField::ContentType::IntegerNumber, 0, "-12a-3.5", "-1235"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23"},
    };
    for (const Case& c : cases) {
        // Type and limit are set before the text because setText applies them to what it is given.
        field.contentType = c.type;
        field.characterLimit = c.limit;
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndANotInteractableFieldTakesNoText) {
    tap({150, 130});
    ui.typeText("42");
    ui.pressTextKey(TextKey::Return);
    // Typed in the same step as the Return but queued after it, so it finds no field with the
    // keyboard.
    ui.typeText("7");
    engine.step();
    EXPECT_EQ(field.text(), "42");
    EXPECT_EQ(endings, std::vector<std::string>{"42"});
    field.interactable = false;
    tap({150, 130});
    EXPECT_FALSE(field.isFocused());
}

TEST(EventSystem, InputLocksAreCountedAndDropWhatComesMeanwhileWithoutAClick) {
    enginetest::UiFixture f;
    auto& events = f.engine.createObject("EventSystem").addComponent<EventSystem>();
    ASSERT_NE(events.ui(), nullptr);
    EXPECT_EQ(EventSystem::current(f.engine), &events);
    UiSystem& ui = *events.ui();
    ui.setScreenSize({1000, 500});
    GameObject& o = f.box("Button", f.canvasObject, {0, 0}, {100, 100});
    auto& button = o.addComponent<Button>();
    int clicks = 0;
    auto c = button.onClick.subscribe([&] { ++clicks; });
    ui.pointerInput().down(0, {50, 50}); // a press begun before the lock
    f.engine.step();
    EXPECT_TRUE(button.isPressed());
    // The first lock lets go of the held button at once, without waiting for a step.
    events.addInputLock();
    events.addInputLock();
    EXPECT_FALSE(button.isPressed()); // let go without a click
    // The release arrives while locked and is dropped, so it cannot finish the earlier press as a
    // click.
    ui.pointerInput().up(0, {50, 50});
    f.engine.step();
    events.releaseInputLock();
    ui.pointerInput().down(0, {50, 50});
    ui.pointerInput().up(0, {50, 50});
    f.engine.step();
    EXPECT_EQ(clicks, 0); // one lock is still held
    events.releaseInputLock();
    // The count must stop at 0. If it fell to -1, the next lock would only bring it back to 0 and
    // block nothing.
    events.releaseInputLock(); // unmatched: ignored
    EXPECT_EQ(events.inputLocks(), 0);
    ui.pointerInput().down(0, {50, 50});
    ui.pointerInput().up(0, {50, 50});
    f.engine.step();
    EXPECT_EQ(clicks, 1);
}

TEST(ScreenTransitionCover, CoversOverItsDurationInUnscaledTimeUncoversInvertedAndTakesTapsWhileCovering) {
    enginetest::UiFixture f;
    auto& cover = ScreenTransitionCover::create(f.engine, &f.canvasObject);
    auto* image = cover.gameObject().getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(cover.coverAmount(), 0.0f);
    // While nothing is covered, the cover must let pointers through to what lies under it.
    EXPECT_EQ(f.ui.raycast({500, 250}), nullptr);
    int finished = 0;
    auto c = cover.finished.subscribe([&] { ++finished; });
    f.engine.setTimeScale(0.0f);
    cover.duration = 0.5f;
    cover.play();
    // A quarter of a second out of 0.5 s is half covered, even though scaled time stands still.
    f.engine.runFrames(15); // a quarter of a second
    EXPECT_NEAR(cover.coverAmount(), 0.5f, 0.02f);
    cover.pause();
    // Half a second would be enough to finish, so an unchanged amount shows that the pause holds.
    f.engine.runFrames(30);
    EXPECT_NEAR(cover.coverAmount(), 0.5f, 0.02f);
    cover.resume();
    // Only 15 of these frames are needed; the rest show that finished is raised once and the cover
    // stays closed.
    f.engine.runFrames(30);
    EXPECT_FLOAT_EQ(cover.coverAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(f.ui.raycast({500, 250}), &cover.gameObject());
    cover.invert = true;
    // An inverted play starts fully covered and falls to 0, after which taps pass through again.
    cover.play();
    EXPECT_FLOAT_EQ(cover.coverAmount(), 1.0f);
    f.engine.runFrames(40);
    EXPECT_FLOAT_EQ(cover.coverAmount(), 0.0f);
    EXPECT_EQ(f.ui.raycast({500, 250}), nullptr);
    EXPECT_EQ(finished, 2);
}

// Adds exactly one label each time it is asked, so the number of labels equals the number of
// overlays that were asked.
class Overlay : public CloneableComponent<Overlay>, public IOnGui {
public:
    void onGui(ImmediateGui& gui) override { gui.label({0, 0, 10, 10}, "hello", 12, Color::white()); }
};

TEST(ImmediateGui, AsksOnlyActiveEnabledOverlays) {
    Engine engine;
    auto& shown = engine.createObject("Shown").addComponent<Overlay>();
    engine.createObject("Hidden").addComponent<Overlay>().gameObject().setActive(false);
    engine.createObject("Off").addComponent<Overlay>().setEnabled(false);
    const ImmediateGui gui = ImmediateGui::collect(engine, {800, 600});
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_EQ(gui.labels()[0].text, "hello");
    EXPECT_EQ(gui.screenSize(), Vector2(800, 600));
    // Each collect asks the overlays afresh, so a change of state shows in the next collection.
    shown.setEnabled(false);
    EXPECT_TRUE(ImmediateGui::collect(engine, {800, 600}).labels().empty());
}

} // namespace
} // namespace engine
