/*
 * Checks a component that resizes a rectangle to fit its text, within optional minimum and maximum
 * sizes. Text is measured by a fixed measurer, so the expected sizes follow from counting glyphs
 * and lines. Some tests call update() directly, while another steps the engine to show that a
 * change is picked up by the next frame.
 */
#include "engine/ui/text_measurer.h"
#include "framework/ui/text_layout_element.h"
#include "tests/engine/ui/fixed_text_measurer.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace framework {
namespace {

// 20 px texts: 10 per glyph, 20 per line.
class TextLayout : public ::testing::Test, public enginetest::UiFixture {
protected:
    // Builds a labelled rectangle with both fits left for the test to choose. The element has to
    // be given its text explicitly.
    TextLayoutElement& label(const std::string& name, engine::Vector2 size, const std::string& words) {
        auto& o = box(name, canvasObject, {0, 0}, size, false);
        auto& text = o.addComponent<engine::Text>();
        text.fontSize = 20.0f;
        text.text = words;
        auto& element = o.addComponent<TextLayoutElement>();
        element.text = &text;
        return element;
    }
    // Reads the resolved rectangle and not sizeDelta, so the result is also right for a rectangle
    // stretched to its parent.
    static engine::Vector2 sizeOf(const TextLayoutElement& element) {
        const engine::Rect r = element.gameObject().getComponent<engine::RectTransform>()->localRect();
        return {r.width, r.height};
    }

    // Glyph width is 0.5 and line height 1.0 of the font size, which at 20 px gives the 10 and 20
    // used in the expected values. The override lasts as long as the fixture.
    engine::ScopedTextMeasurer fixed{std::make_shared<enginetest::FixedTextMeasurer>(0.5f, 1.0f)};
};

TEST_F(TextLayout, FitsTheRectangleToTheTextWithinItsBounds) {
    struct Case {
        const char* name;
        engine::Vector2 start;
        const char* text;
        bool fitWidth;
        bool fitHeight;
        engine::Vector2 minValue;
        engine::Vector2 maxValue;
        engine::Vector2 expected;
    };
    // Width comes from the longest line and height from the number of lines. In "capped", 10
    // glyphs and 5 lines ask for 100 by 100, and the maximum cuts that to 80 by 70. In "at least",
    // 2 glyphs ask for 20 by 20, and the minimum raises it to 50 by 30. A maximum of zero or less
    // on an axis leaves that axis unbounded.
    const Case cases[] = {
        {"width only", {300, 100}, "abcd", true, false, {0, 0}, {0, 0}, {40, 100}},
        {"height only", {300, 100}, "a\nb\nc", false, true, {0, 0}, {0, 0}, {300, 60}},
        {"longest line and all lines", {300, 100}, "ab\nabcdef", true, true, {0, 0}, {0, 0}, {60, 40}},
        {"capped", {300, 100}, "abcdefghij\nb\nc\nd\ne", true, true, {0, 0}, {80, 70}, {80, 70}},
        {"at least", {300, 100}, "ab", true, true, {50, 30}, {0, 0}, {50, 30}},
        {"max not positive is no bound", {10, 10}, "abcdefghij\nb", true, true, {0, 0}, {-1, 0}, {100, 40}},
        // The width step is skipped at the preferred width even below the minimum; the height step always runs.
        {"width already preferred", {40, 20}, "abcd", true, true, {50, 30}, {0, 0}, {40, 30}},
    };
    for (const auto& c : cases) {
        auto& element = label(c.name, c.start, c.text);
        element.fitWidth = c.fitWidth;
        element.fitHeight = c.fitHeight;
        element.minValue = c.minValue;
        element.maxValue = c.maxValue;
        element.update();
        EXPECT_EQ(sizeOf(element), c.expected) << c.name;
    }
}

TEST_F(TextLayout, AChangedTextResizesTheRectangleInTheNextFrame) {
    auto& element = label("label", {300, 100}, "abc");
    element.fitWidth = element.fitHeight = true;
    engine.step();
    EXPECT_EQ(sizeOf(element), (engine::Vector2{30, 20}));
    element.text->text = "abcdefgh\nb";
    engine.step();
    EXPECT_EQ(sizeOf(element), (engine::Vector2{80, 40}));
    // Changing the font size alone must also trigger a new fit: 8 glyphs of 20 make 160, and 2
    // lines of 40 make 80.
    element.text->fontSize = 40.0f;
    engine.step();
    EXPECT_EQ(sizeOf(element), (engine::Vector2{160, 80}));
}

TEST_F(TextLayout, SizesAStretchedRectangleByItsActualSize) {
    auto& panel = box("panel", canvasObject, {0, 0}, {200, 100}, false);
    auto& o = engine.createObject("label", &panel);
    // A stretched rectangle takes its size from the parent, 200 by 100 here. The fit has to allow
    // for that to arrive at 50 by 20.
    o.addComponent<engine::RectTransform>().stretchToParent();
    auto& text = o.addComponent<engine::Text>();
    text.fontSize = 20.0f;
    text.text = "abcde";
    auto& element = o.addComponent<TextLayoutElement>();
    element.text = &text;
    element.fitWidth = element.fitHeight = true;
    element.update();
    EXPECT_EQ(sizeOf(element), (engine::Vector2{50, 20}));
}

TEST_F(TextLayout, DoesNothingWithoutAText) {
    auto& element = label("label", {300, 100}, "abc");
    // Both fits are on, so the missing text is the one thing that stops the resize. The update
    // must return without touching the rectangle.
    element.text = nullptr;
    element.fitWidth = element.fitHeight = true;
    EXPECT_FALSE(element.IsValid());
    element.update();
    EXPECT_EQ(sizeOf(element), (engine::Vector2{300, 100}));
}

} // namespace
} // namespace framework
