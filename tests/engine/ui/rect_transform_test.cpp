/*
 * Checks how anchors, pivot, size delta and anchored position become a box, and how that box
 * reaches the screen. localRect is in canvas units from the canvas's corner and leaves local scale
 * out; screenRect adds the canvas scale and the scales of the object and its parents. The tests
 * write fields and read the rects straight back, so the boxes have to follow without an engine
 * step.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The anchors pick a part of the parent, sizeDelta is added to that part's size, and the pivot is
// the point of the box that anchoredPosition moves. For "stretched with inset" the size is 200 -
// 20 by 100 - 10; its middle sits at (200, 100), so the corner is (200 - 90, 100 - 45) = (110,
// 55).
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
};

// Parent box: x 100, y 50, 200 wide, 100 high.
const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {180, 90, 40, 20}},
    {"top left pivot", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {110, 55, 40, 20}},
    {"bottom right pivot", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {0, 0}, {260, 130, 40, 20}},
    {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {110, 55, 180, 90}},
    {"stretched width only", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 10}, {100, 95, 200, 30}},
    {"offset pivot moves", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, 20}, {0, 0}, {190, 85, 40, 20}},
};

class RectCases : public ::testing::TestWithParam<RectCase>, public enginetest::UiFixture {};

TEST_P(RectCases, ComputesTheBoxInsideTheParent) {
    const RectCase& c = GetParam();
    GameObject& parent = box("parent", canvasObject, {100, 50}, {200, 100});
    GameObject& child = engine.createObject("child", &parent);
    auto& rt = child.addComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.anchoredPosition = c.anchoredPosition;
    EXPECT_EQ(rt.localRect(), c.expected);
}

// GoogleTest does not accept spaces in a parameter name, so "top left pivot" becomes
// top_left_pivot. Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Anchors, RectCases, ::testing::ValuesIn(kRectCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        if (ch == ' ') {
            ch = '_';
        }
    }
    return n;
});

struct ScaleCase {
    Vector2 screen;
    float match;
    float expected;
};

// The width and height ratios are blended as logarithms: at 2160x960 they are 2 and 0.5, whose
// logs cancel to a scale of 1, where a plain average would give 1.25. A screen of no size yields
// 1.
TEST(CanvasScaler, BlendsWidthAndHeightOnALogScale) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f}, {{2160, 3840}, 0.5f, 2.0f}, {{540, 1920}, 0.0f, 0.5f},  {{540, 1920}, 1.0f, 1.0f},
        {{2160, 960}, 0.5f, 1.0f},  {{0, 0}, 0.5f, 1.0f},       {{1080, 3840}, 1.5f, 2.0f}, // match is clamped to 1
    };
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.scaleFactor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(CanvasScaler, ScreenRectsScaleWhileCanvasUnitsStay) {
    enginetest::UiFixture f;
    f.ui.setScreenSize({2000, 1000});
    GameObject& b = f.box("b", f.canvasObject, {100, 50}, {200, 100});
    EXPECT_EQ(f.canvas->size(), Vector2(1000, 500));
    EXPECT_EQ(b.getComponent<RectTransform>()->localRect(), (Rect{100, 50, 200, 100}));
    EXPECT_EQ(b.getComponent<RectTransform>()->screenRect(), (Rect{200, 100, 400, 200}));
}

TEST(RectTransform, ReparentingPlacesTheBoxInTheNewParent) {
    enginetest::UiFixture f;
    GameObject& left = f.box("left", f.canvasObject, {0, 0}, {100, 100});
    GameObject& right = f.box("right", f.canvasObject, {500, 200}, {100, 100});
    GameObject& child = f.box("child", left, {10, 10}, {20, 20});
    // With false the child keeps its anchored position (10, 10) and takes it from the new parent's
    // corner: 500 + 10, 200 + 10.
    child.setParent(&right, false);
    EXPECT_EQ(child.getComponent<RectTransform>()->screenRect(), (Rect{510, 210, 20, 20}));
}

TEST(RectTransform, NestedCanvasSharesTheRootScale) {
    enginetest::UiFixture f;
    f.ui.setScreenSize({2000, 1000});
    GameObject& panel = f.box("panel", f.canvasObject, {100, 100}, {300, 300});
    panel.addComponent<Canvas>().overrideSorting = true;
    GameObject& inner = f.box("inner", panel, {10, 10}, {50, 50});
    // (100 + 10) * 2 = 220: the inner canvas must not apply the scale of 2 a second time.
    EXPECT_EQ(inner.getComponent<RectTransform>()->screenRect(), (Rect{220, 220, 100, 100}));
}

TEST(RectTransform, ScaleShrinksTheDrawnAndHitBoxAboutThePivotButNotTheLayout) {
    enginetest::UiFixture f;
    // A panel at 100,100 (200x200) with its pivot in the middle, a child filling its top-left quarter.
    GameObject& panel = f.box("panel", f.canvasObject, {0, 0}, {200, 200});
    auto& panelRect = *panel.getComponent<RectTransform>();
    panelRect.anchorMin = panelRect.anchorMax = {0, 0};
    panelRect.pivot = {0.5f, 0.5f};
    // The pivot lands on (200, 200), so halving the scale draws the panel over 150..250, and the
    // child's 100..200 becomes 150..200.
    panelRect.anchoredPosition = {200, 200};
    GameObject& child = f.box("child", panel, {0, 0}, {100, 100});
    const auto& childRect = *child.getComponent<RectTransform>();

    panel.transform().setLocalScale(Vector3{0.5f, 0.5f, 1.0f});
    EXPECT_EQ(panelRect.localRect(), (Rect{100, 100, 200, 200}));
    EXPECT_EQ(panelRect.screenRect(), (Rect{150, 150, 100, 100}));
    EXPECT_EQ(childRect.screenRect(), (Rect{150, 150, 50, 50}));
    f.engine.step();
    // Inside the unscaled layout box but outside the drawn one.
    EXPECT_EQ(f.ui.raycast({120, 120}), nullptr);
    EXPECT_EQ(f.ui.raycast({160, 160}), &child);

    // A box scaled to nothing (a popup at the start of its scale-in) cannot be hit.
    panel.transform().setLocalScale(Vector3{0.0f});
    f.engine.step();
    EXPECT_EQ(f.ui.raycast({200, 200}), nullptr);
}

} // namespace
} // namespace engine
