/*
 * Checks that drawing, hit testing and point conversion agree once boxes are turned, scaled or
 * masked, and that layout groups and event handlers behave as set up. The geometry tests change a
 * transform and then compare what screenRect, the draw list and raycast say about the same box.
 * The layout tests call applyLayout themselves, while the pointer test feeds in a press, a move
 * and a release and then runs one engine step.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <numbers>

namespace engine {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> * 0.5f;

// Sine and cosine of a float angle leave small errors, so turned positions are compared to within
// a thousandth instead of with EXPECT_EQ.
void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class UiRotation : public ::testing::Test, public enginetest::UiFixture {};

TEST_F(UiRotation, AQuarterTurnAboutThePivotTurnsTheDrawnBoxAndItsHitArea) {
    // 200 wide, 40 high at (400, 200): centred on (500, 220); turned upright it spans y 120..320, x 480..520.
    GameObject& bar = box("bar", canvasObject, {400, 200}, {200, 40});
    auto& rt = *bar.getComponent<RectTransform>();
    rt.pivot = {0.5f, 0.5f};
    // anchoredPosition says where the pivot goes, so it moves along with the new pivot: 500 - 100
    // and 220 - 20 keep the corner at (400, 200).
    rt.anchoredPosition = {500, 220};
    rt.setLocalRotationZ(kQuarterTurn);
    EXPECT_NEAR(rt.localRotationZ(), kQuarterTurn, 1e-5f);
    // screenRect is the upright box around the turned corners, which is why width and height trade
    // places here.
    const Rect drawn = rt.screenRect();
    EXPECT_NEAR(drawn.x, 480, 1e-3f);
    EXPECT_NEAR(drawn.y, 120, 1e-3f);
    EXPECT_NEAR(drawn.width, 40, 1e-3f);
    EXPECT_NEAR(drawn.height, 200, 1e-3f);
    // Counter-clockwise on screen: the box's top left corner ends at the bottom left.
    expectNear(rt.screenQuad()[0], {480, 320});

    const auto items = ui.drawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].rotation, kQuarterTurn, 1e-5f);
    // A draw item carries its turn apart from its box: uprightRect gives the size before the turn,
    // 200 by 40, to go with the rotation above.
    const Rect upright = items[0].uprightRect();
    EXPECT_NEAR(upright.width, 200, 1e-3f);
    EXPECT_NEAR(upright.height, 40, 1e-3f);
    EXPECT_EQ(ui.raycast({500, 130}), &bar);    // in the turned box, outside the unturned one
    EXPECT_EQ(ui.raycast({420, 220}), nullptr); // in the unturned box only
    EXPECT_TRUE(rt.containsScreenPoint({500, 310}));
    EXPECT_FALSE(rt.containsScreenPoint({590, 220}));
}

TEST_F(UiRotation, ChildrenTurnWithTheirParentAndScaleStillApplies) {
    GameObject& panel = box("panel", canvasObject, {0, 0}, {400, 400});
    auto& prt = *panel.getComponent<RectTransform>();
    prt.pivot = {0.5f, 0.5f};
    prt.anchoredPosition = {200, 200};
    prt.setLocalRotationZ(std::numbers::pi_v<float>); // half a turn about (200, 200)
    GameObject& corner = box("corner", panel, {0, 0}, {50, 50});
    corner.transform().setLocalScale({2, 2, 1}); // about its own top left pivot
    // The scale makes the corner box span 0..100 on both axes; the half turn sends x to 400 - x
    // and y likewise, so it ends up at 300..400.
    const Rect r = corner.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 300, 1e-3f);
    EXPECT_NEAR(r.y, 300, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
}

TEST_F(UiRotation, ScreenPointsMapToLocalPointsAboutThePivotAndBack) {
    ui.setScreenSize({2000, 1000}); // two pixels per canvas unit
    GameObject& knob = box("knob", canvasObject, {100, 100}, {100, 50});
    auto& rt = *knob.getComponent<RectTransform>();
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {150, 125};
    struct Case {
        float turn;
        Vector2 screen;
        Vector2 local;
    };
    // Local points are canvas units from the pivot, along the box's own turned axes. The pivot is
    // at screen (300, 250), so 100 pixels to the right are 50 units; after a quarter turn the
    // box's x axis points up, and (300, 150) is 50 along it.
    const Case cases[] = {
        {0.0f, {300, 250}, {0, 0}},          // the pivot
        {0.0f, {400, 250}, {50, 0}},         // the right edge, in canvas units
        {kQuarterTurn, {300, 150}, {50, 0}}, // turned: the right edge now points up
        {kQuarterTurn, {300, 250}, {0, 0}},
    };
    for (const Case& c : cases) {
        rt.setLocalRotationZ(c.turn);
        const auto local = screenPointToLocalPoint(rt, c.screen);
        ASSERT_TRUE(local.has_value());
        expectNear(*local, c.local);
        expectNear(localPointToScreenPoint(rt, c.local), c.screen);
    }
    // A box scaled to nothing has no way back from screen to local, so the result is empty.
    knob.transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(screenPointToLocalPoint(rt, {300, 250}).has_value());
}

TEST_F(UiRotation, AMaskClipsWhatIsDrawnAndHitToItsBoxAndNestedMasksToTheirOverlap) {
    GameObject& outer = box("outer", canvasObject, {100, 100}, {200, 200}, false);
    outer.addComponent<RectMask2D>();
    GameObject& inner = box("inner", outer, {100, 0}, {200, 100}, false);
    inner.addComponent<RectMask2D>();
    GameObject& wide = box("wide", inner, {-300, 0}, {800, 100});
    GameObject& free = box("free", canvasObject, {0, 0}, {50, 50});
    // The two masks add no items of their own. outer covers 100..300 both ways and inner 200..400
    // by 100..200, so wide is cut to x 200..300, y 100..200.
    for (const DrawItem& item : ui.drawList()) {
        if (&item.graphic->gameObject() == &wide) {
            ASSERT_TRUE(item.clip.has_value());
            EXPECT_EQ(*item.clip, (Rect{200, 100, 100, 100}));
        } else {
            EXPECT_EQ(&item.graphic->gameObject(), &free);
            EXPECT_FALSE(item.clip.has_value());
        }
    }
    EXPECT_EQ(ui.raycast({250, 150}), &wide);
    EXPECT_EQ(ui.raycast({150, 150}), nullptr); // inside the outer mask, outside the inner one
    EXPECT_EQ(ui.raycast({350, 150}), nullptr);
}

TEST_F(UiRotation, LayoutGroupsPlaceTheirChildrenByTheirAlignment) {
    struct Case {
        TextAlignment alignment;
        Vector2 firstRow;    // a horizontal row of two 50x20 children in a 300x100 box with 10 padding
        Vector2 firstColumn; // a vertical column of the same
    };
    // Padding leaves 280 by 80 to align in. For MiddleCenter the row is 100 by 20: x = 10 + (280 -
    // 100) / 2 = 100, y = 10 + (80 - 20) / 2 = 40; the column is 50 by 40, giving (125, 30).
    const Case cases[] = {
        {TextAlignment::UpperLeft, {10, 10}, {10, 10}},
        {TextAlignment::MiddleCenter, {100, 40}, {125, 30}},
        {TextAlignment::LowerRight, {190, 70}, {240, 50}},
    };
    for (const Case& c : cases) {
        for (bool horizontal : {true, false}) {
            GameObject& group = box("group", canvasObject, {0, 0}, {300, 100}, false);
            LayoutGroup* layout = horizontal ? static_cast<LayoutGroup*>(&group.addComponent<HorizontalLayoutGroup>())
                                             : &group.addComponent<VerticalLayoutGroup>();
            layout->padding = {10, 10, 10, 10};
            layout->spacing = 0;
            layout->childAlignment = c.alignment;
            GameObject& a = box("a", group, {0, 0}, {50, 20});
            box("b", group, {0, 0}, {50, 20});
            layout->applyLayout();
            const Rect r = a.getComponent<RectTransform>()->localRect();
            const Vector2 expected = horizontal ? c.firstRow : c.firstColumn;
            EXPECT_EQ(Vector2(r.x, r.y), expected) << static_cast<int>(c.alignment) << " " << horizontal;
            // Removed at once, so that the groups do not pile up on the canvas across the cases.
            engine.destroyImmediate(group);
        }
    }
}

TEST_F(UiRotation, AGridMovesAsOneBlockByItsAlignment) {
    GameObject& group = box("grid", canvasObject, {0, 0}, {300, 300}, false);
    auto& grid = group.addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.columns = 2;
    grid.childAlignment = TextAlignment::MiddleCenter;
    GameObject& first = box("a", group, {0, 0}, {10, 10});
    box("b", group, {0, 0}, {10, 10});
    box("c", group, {0, 0}, {10, 10});
    grid.applyLayout();
    // Three cells in two columns make two rows, a 200 by 200 block; centred in 300 it starts at
    // 50. The half-empty last row counts as a full one.
    const Rect r = first.getComponent<RectTransform>()->localRect();
    EXPECT_EQ(Vector2(r.x, r.y), Vector2(50, 50));
}

// Records what reached it and marks the events it sees used.
class Marker : public CloneableComponent<Marker>, public IPointerDownHandler {
public:
    void onPointerDown(const PointerEventData& e) override {
        // Read before use() is called, or a marker would see its own mark.
        sawUsed = e.used;
        e.use();
    }
    bool sawUsed = false;
};

TEST_F(UiRotation, EveryHandlerOfTheObjectHearsTheEventAndSeesWhetherAnEarlierOneUsedIt) {
    GameObject& pad = box("pad", canvasObject, {0, 0}, {200, 200});
    auto& trigger = pad.addComponent<EventTrigger>();
    std::vector<std::string> heard;
    bool usedByTrigger = false;
    auto down = trigger.add(EventTriggerType::PointerDown, [&](const PointerEventData& e) {
        heard.push_back("down");
        usedByTrigger = e.used;
    });
    auto drag = trigger.add(EventTriggerType::Drag, [&](const PointerEventData&) { heard.push_back("drag"); });
    auto up = trigger.add(EventTriggerType::PointerUp, [&](const PointerEventData&) { heard.push_back("up"); });
    // Handlers run in the order their components were added: the trigger and the first marker see
    // an unused event, the second sees the first one's mark.
    auto& first = pad.addComponent<Marker>();
    auto& second = pad.addComponent<Marker>();
    ui.pointerInput().down(0, {50, 50});
    ui.pointerInput().move(0, {120, 50});
    ui.pointerInput().up(0, {120, 50});
    engine.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_FALSE(usedByTrigger);
    EXPECT_FALSE(first.sawUsed);
    EXPECT_TRUE(second.sawUsed); // the first marked it
    // Handlers added to a trigger belong to whoever added them: a copy has none.
    GameObject& copy = engine.instantiate(pad, &canvasObject);
    EXPECT_TRUE(copy.getComponent<EventTrigger>()->entry(EventTriggerType::PointerDown).empty());
}

} // namespace
} // namespace engine
