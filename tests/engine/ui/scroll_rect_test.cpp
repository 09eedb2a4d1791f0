/*
 * Checks how a content box slides behind a viewport, driven by normalised positions, drags, the
 * wheel or a scrollbar. The tests compare the content's top left corner with the normalised
 * position and the bars' values, which have to agree whichever way the scrolling came about.
 * Positions are in canvas units from the canvas's corner, so content at (100, 100) is flush with
 * the viewport's top left. A last test runs a scrollbar by itself.
 */
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 200x100 viewport at (100, 100) over a 400x300 content box, both scrollable.
class ScrollRectTest : public ::testing::Test, public enginetest::UiFixture {
protected:
    ScrollRectTest() {
        view.addComponent<RectMask2D>();
        scroll.content = content.getComponent<RectTransform>();
        scroll.setVerticalScrollbar(&bar);
        scroll.setHorizontalScrollbar(&hbar);
        changes = scroll.onValueChanged.subscribe([this](Vector2 v) { reported.push_back(v); });
    }
    Rect contentBox() const { return content.getComponent<RectTransform>()->localRect(); }
    void drag(Vector2 from, Vector2 to) {
        ui.pointerInput().down(0, from);
        ui.pointerInput().move(0, (from + to) * 0.5f);
        ui.pointerInput().move(0, to);
        ui.pointerInput().up(0, to);
        engine.step();
    }

    // These initialisers run in the order written and before the constructor's body: view must
    // exist before scroll and content are attached to it, and each bar object before its bar.
    GameObject& view = box("view", canvasObject, {100, 100}, {200, 100});
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    GameObject& content = box("content", view, {0, 0}, {400, 300});
    GameObject& barObject = box("bar", canvasObject, {300, 100}, {20, 100});
    Scrollbar& bar = barObject.addComponent<Scrollbar>();
    GameObject& hbarObject = box("hbar", canvasObject, {100, 200}, {200, 20});
    Scrollbar& hbar = hbarObject.addComponent<Scrollbar>();
    std::vector<Vector2> reported;
    Connection changes;
};

TEST_F(ScrollRectTest, NormalisedPositionsRunFromTheLeftAndFromTheBottom) {
    bar.direction = Scrollbar::Direction::BottomToTop;
    EXPECT_EQ(scroll.normalizedPosition(), Vector2(0, 1)); // the content's top left shows
    struct Case {
        Vector2 position;
        Vector2 contentTopLeft;
    };
    // 200 units are hidden on each axis: 400 - 200 and 300 - 100. The left edge is 100 - 200 * x
    // and the top 100 - 200 * (1 - y), so (1, 0) gives (-100, -100); (2, -1) is held to that same
    // position.
    const Case cases[] = {
        {{1, 0}, {-100, -100}}, {{0.5f, 0.5f}, {0, 0}}, {{0, 1}, {100, 100}}, {{2, -1}, {-100, -100}}};
    for (const Case& c : cases) {
        scroll.setNormalizedPosition(c.position);
        EXPECT_EQ(contentBox().min(), c.contentTopLeft) << c.position.x << "," << c.position.y;
    }
    EXPECT_EQ(scroll.normalizedPosition(), Vector2(1, 0));
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    EXPECT_FLOAT_EQ(hbar.value(), 1.0f);
    EXPECT_FLOAT_EQ(bar.size(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(hbar.size(), 0.5f);
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), Vector2(1, 0));
}

TEST_F(ScrollRectTest, DraggingMovesTheContentOnTheEnabledAxesAndStopsAtItsEdges) {
    scroll.horizontal = false;
    drag({200, 190}, {150, 140}); // up and to the left by 50
    EXPECT_EQ(contentBox().min(), Vector2(100, 50));
    // 50 of the 200 hidden units are scrolled, and 1 is the top: 1 - 50 / 200.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);
    drag({200, 190}, {200, 20}); // far beyond the bottom edge
    EXPECT_EQ(contentBox().min(), Vector2(100, -100));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    // Three drags of 80 from -100 reach 140, where the limited movement would have stopped at 100.
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    drag({200, 110}, {200, 190});
    drag({200, 110}, {200, 190});
    drag({200, 110}, {200, 190});
    EXPECT_EQ(contentBox().min(), Vector2(100, 140)); // past the top edge, as asked
}

TEST_F(ScrollRectTest, ASwappedContentIsScrolledFromWhereItIsAndASmallOneSticksToTheTopLeft) {
    scroll.setNormalizedPosition({1, 0});
    GameObject& other = box("other", view, {30, 20}, {100, 50});
    scroll.setContent(other.getComponent<RectTransform>());
    // The new content started at (130, 120); smaller than the view, it has nowhere to scroll and
    // is put at the corner.
    EXPECT_EQ(other.getComponent<RectTransform>()->localRect().min(), Vector2(100, 100));
    EXPECT_EQ(scroll.normalizedPosition(), Vector2(0, 0)); // nothing hidden on either axis
    EXPECT_EQ(contentBox().min(), Vector2(-100, -100));    // the old content stays where it was left
}

TEST_F(ScrollRectTest, MovingTheBarScrollsAndTheMaskHidesTheContentOutsideTheViewport) {
    bar.direction = Scrollbar::Direction::BottomToTop;
    bar.setValue(0.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(contentBox().min().y, -100);
    // The content now spans y -100..200, so this point is in its box and the mask's top edge at y
    // 100 is what keeps it from being hit.
    EXPECT_EQ(ui.raycast({150, 90}), nullptr); // content above the viewport is not there to tap
    EXPECT_EQ(ui.raycast({150, 150}), &content);
}

TEST_F(ScrollRectTest, AWheelOverTheViewScrollsItAndNowhereElse) {
    scroll.scrollSensitivity = 25.0f;
    ui.scrollWheel({150, 150}, {0, -2}); // towards the user: further down the content
    EXPECT_EQ(contentBox().min(), Vector2(100, 50));
    ui.scrollWheel({700, 400}, {0, -2}); // not over the view
    EXPECT_EQ(contentBox().min(), Vector2(100, 50));
    ui.setInputEnabled(false);
    // With input on, this would bring the content back to 100, so the unchanged 50 shows that it
    // was ignored.
    ui.scrollWheel({150, 150}, {0, 2});
    EXPECT_EQ(contentBox().min(), Vector2(100, 50));
}

TEST(Scrollbar, PlacesItsHandleAndFollowsThePointerAlongItsDirection) {
    enginetest::UiFixture f;
    GameObject& o = f.box("bar", f.canvasObject, {0, 0}, {20, 200});
    auto& bar = o.addComponent<Scrollbar>();
    GameObject& handle = f.box("handle", o, {0, 0}, {0, 0});
    bar.handleRect = handle.getComponent<RectTransform>();
    bar.direction = Scrollbar::Direction::BottomToTop;
    // A handle of a quarter of 200 is 50 long and has 150 to travel, with value 1 at the top. Its
    // own size of zero is replaced by the bar's width and this length.
    bar.setSize(0.25f);
    bar.setValue(1.0f);
    EXPECT_EQ(handle.getComponent<RectTransform>()->localRect(), (Rect{0, 0, 20, 50}));
    bar.setValue(0.0f);
    EXPECT_EQ(handle.getComponent<RectTransform>()->localRect(), (Rect{0, 150, 20, 50}));
    std::vector<float> values;
    auto c = bar.onValueChanged.subscribe([&](float v) { values.push_back(v); });
    f.ui.pointerInput().down(0, {10, 100}); // the middle
    f.engine.step();
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    EXPECT_EQ(values, std::vector<float>{0.5f});
}

} // namespace
} // namespace engine
