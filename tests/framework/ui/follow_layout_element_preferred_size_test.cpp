/*
 * Checks a component that resizes its own rectangle by the difference between what a layout group
 * prefers and what the group's rectangle currently has. Each test builds a panel around a row or
 * column, sets the target and bounds, and calls update directly instead of running frames. The new
 * size is then read from the panel, not from the group.
 */
#include "engine/ui/ui_fixture.h"
#include "framework/ui/follow_layout_element_preferred_size.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

class FollowPreferredSize : public ::testing::Test, public enginetest::UiFixture {};

TEST_F(FollowPreferredSize, ResizesItselfByWhatTheGroupLacksWithinItsBounds) {
    struct Case {
        const char* name;
        engine::Vector2 minValue;
        engine::Vector2 maxValue;
        engine::Vector2 expected;
    };
    // Panel 300x200 holding a 100x50 row whose two 80x30 children want 170 wide: 70 more.
    const Case cases[] = {
        {"unbounded", {0, 0}, {0, 0}, {370, 200}},
        {"capped", {0, 0}, {320, 0}, {320, 200}},
        {"at least", {400, 0}, {0, 0}, {400, 200}},
    };
    for (const auto& c : cases) {
        auto& panel = box(std::string("panel ") + c.name, canvasObject, {0, 0}, {300, 200}, false);
        auto& row = box("row", panel, {0, 0}, {100, 50}, false);
        auto& group = row.addComponent<engine::HorizontalLayoutGroup>();
        group.spacing = 10;
        box("a", row, {0, 0}, {80, 30});
        box("b", row, {0, 0}, {80, 30});
        auto& follow = panel.addComponent<FollowLayoutElementPreferredSize>();
        // The group tells the wanted size and this rectangle the present one, so both must belong
        // to the same object.
        follow.target = &group;
        follow.targetRectTransform = row.getComponent<engine::RectTransform>();
        follow.fitWidth = true;
        follow.minValue = c.minValue;
        follow.maxValue = c.maxValue;
        follow.update();
        const engine::Rect rect = panel.getComponent<engine::RectTransform>()->localRect();
        EXPECT_EQ((engine::Vector2{rect.width, rect.height}), c.expected) << c.name;
    }
}

// The difference may be negative. The column wants 30 for its child plus 20 of padding, 50 in all,
// but is 300 tall, so the panel loses 250. The minimum of 120 is below the result and has no
// effect yet.
TEST_F(FollowPreferredSize, FitsTheHeightToAColumnThatShrank) {
    auto& panel = box("panel", canvasObject, {0, 0}, {300, 400}, false);
    auto& column = box("column", panel, {0, 0}, {100, 300}, false);
    auto& group = column.addComponent<engine::VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    box("a", column, {0, 0}, {80, 30});
    auto& follow = panel.addComponent<FollowLayoutElementPreferredSize>();
    follow.target = &group;
    follow.targetRectTransform = column.getComponent<engine::RectTransform>();
    follow.fitHeight = true;
    follow.minValue = {0, 120};
    follow.update();
    const engine::Rect rect = panel.getComponent<engine::RectTransform>()->localRect();
    EXPECT_EQ(rect.width, 300.0f);  // width is not fitted
    EXPECT_EQ(rect.height, 150.0f); // 400 + 50 - 300
    // The second update starts from the height of 150 left by the first, and the raised minimum
    // alone decides the result.
    follow.minValue = {0, 200};
    follow.update();
    EXPECT_EQ(panel.getComponent<engine::RectTransform>()->localRect().height, 200.0f);
}

// Both axes are switched on, so it is the missing target that keeps the size unchanged.
TEST_F(FollowPreferredSize, DoesNothingWithoutATarget) {
    auto& panel = box("panel", canvasObject, {0, 0}, {300, 200}, false);
    auto& follow = panel.addComponent<FollowLayoutElementPreferredSize>();
    follow.fitWidth = follow.fitHeight = true;
    EXPECT_FALSE(follow.IsValid());
    follow.update();
    EXPECT_EQ(panel.getComponent<engine::RectTransform>()->localRect().width, 300.0f);
}

} // namespace
} // namespace framework
