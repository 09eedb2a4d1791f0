/*
 * Builds canvases of boxes, text and controls, steps the engine so that layout and input take
 * effect, and compares pixels of the rendered picture with the colours expected there. Layout is
 * given in canvas units of a 1280 by 720 space, while pixels are read from a 640 by 360 picture,
 * so positions and sizes are halved on the way. Both count y downward from the top left. Probes
 * sit a few pixels away from edges, where blending could change the colour.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "offscreen_fixture.h"

#include <imgui.h>

namespace desktoptest {
namespace {

using engine::Color;
using engine::Vector2;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const Color kWhite = Color::white();
const Rgb kBackground{41, 46, 56}; // the scene's clear colour with no camera

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class UiScreenshotTest : public OffscreenTest {};

TEST_F(UiScreenshotTest, PanelsLandWhereTheLayoutPutsThemScaledToTheScreen) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    box("Panel", canvas.gameObject(), {100.0f, 100.0f}, {400.0f, 200.0f}, kRed);
    engine::GameObject& anchored = engine.createObject("Corner", &canvas.gameObject());
    auto& rt = anchored.addComponent<engine::RectTransform>();
    // With both anchors at one point, sizeDelta is the full size of the box, and the pivot lays
    // its bottom right corner on that point. Halved, 200 by 100 units become 100 by 50 pixels.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1.0f, 1.0f}; // bottom right of the screen
    rt.sizeDelta = {200.0f, 100.0f};
    anchored.addComponent<engine::Image>().color = kBlue;
    engine.step();

    const engine::Pixels shot = shoot();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // Canvas units are two pixels: the panel covers (50,50)-(250,150).
    EXPECT_TRUE(near(rgbAt(shot, {52, 52}), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(shot, {248, 148}), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(shot, {47, 100}), kBackground));
    EXPECT_TRUE(near(rgbAt(shot, {253, 100}), kBackground));
    EXPECT_TRUE(near(rgbAt(shot, {150, 153}), kBackground));
    // The anchored box covers (540,310)-(640,360).
    EXPECT_TRUE(near(rgbAt(shot, {590, 335}), {0, 0, 255}));
    EXPECT_TRUE(near(rgbAt(shot, {537, 335}), kBackground));
}

TEST_F(UiScreenshotTest, HigherSortOrderDrawsOverAndLaterSiblingsOverEarlierOnes) {
    // The canvas that belongs on top is created first, so drawing in order of creation would fail
    // the test.
    engine::Canvas& top = addCanvas("Top", 5);
    engine::Canvas& bottom = addCanvas("Bottom", 0);
    box("Over", top.gameObject(), {200.0f, 200.0f}, {200.0f, 200.0f}, kYellow);
    box("Under", bottom.gameObject(), {100.0f, 100.0f}, {200.0f, 200.0f}, kBlue);
    box("First", bottom.gameObject(), {600.0f, 100.0f}, {200.0f, 200.0f}, kRed);
    box("Second", bottom.gameObject(), {700.0f, 100.0f}, {200.0f, 200.0f}, kBlue);
    engine.step();

    const engine::Pixels shot = shoot();
    // On screen the yellow box covers 100 to 200 and the blue one 50 to 150 on both axes, so (125,
    // 125) is in both and (75, 75) only in the blue.
    EXPECT_TRUE(near(rgbAt(shot, {125, 125}), {255, 255, 0})); // overlap of the two canvases
    EXPECT_TRUE(near(rgbAt(shot, {75, 75}), {0, 0, 255}));
    // The siblings cover x 300 to 400 and 350 to 450, so 375 is shared and 325 belongs to the
    // first alone.
    EXPECT_TRUE(near(rgbAt(shot, {375, 100}), {0, 0, 255})); // overlap of the siblings
    EXPECT_TRUE(near(rgbAt(shot, {325, 100}), {255, 0, 0}));
}

TEST_F(UiScreenshotTest, ATurnedBoxIsDrawnTurnedAboutItsPivotAndAMaskCutsItsChildren) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    // 400 wide and 40 high, centred on canvas (300, 300), a quarter turn: upright it spans screen x 140..160 and
    // y 50..250.
    engine::GameObject& bar = box("Bar", canvas.gameObject(), {0.0f, 0.0f}, {400.0f, 40.0f}, kRed);
    auto& rt = *bar.getComponent<engine::RectTransform>();
    // With the pivot in the middle, the position below names the bar's centre, and the turn leaves
    // that point where it is.
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {300.0f, 300.0f};
    // The angle is in radians, here half of pi.
    rt.setLocalRotationZ(1.5707964f);
    engine::GameObject& window = box("Window", canvas.gameObject(), {800.0f, 100.0f}, {200.0f, 200.0f}, kWhite);
    window.addComponent<engine::RectMask2D>();
    // The child starts 400 units left of the window and is 1000 wide, so unmasked it would cover
    // screen x 200 to 700. The window lets only 400 to 500 through.
    box("Wide", window, {-400.0f, 50.0f}, {1000.0f, 100.0f}, kBlue);
    engine.step();

    const engine::Pixels shot = shoot();
    EXPECT_TRUE(near(rgbAt(shot, {150, 60}), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(shot, {150, 240}), {255, 0, 0}));
    EXPECT_TRUE(near(rgbAt(shot, {60, 150}), kBackground)); // where the bar lay before it turned
    EXPECT_TRUE(near(rgbAt(shot, {450, 100}), {0, 0, 255}));
    EXPECT_TRUE(near(rgbAt(shot, {390, 100}), kBackground)); // cut at the window's left edge
    // The child begins at screen y 75, so above it the window's own white shows: the mask's object
    // is drawn too.
    EXPECT_TRUE(near(rgbAt(shot, {450, 60}), {255, 255, 255}));
}

// A component that writes one yellow line across the top of the screen through the debug GUI. It
// names itself as the template argument so that the base can make copies of the right type.
class FrameText : public engine::CloneableComponent<FrameText>, public engine::IOnGui {
public:
    void onGui(engine::ImmediateGui& gui) override {
        gui.label({0.0f, 0.0f, gui.screenSize().x, 40.0f}, "MMMMMMMMMMMM", 40.0f, kYellow);
    }
};

TEST_F(UiScreenshotTest, DebugOverlaysAreDrawnOverTheUi) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    // Covers the whole screen, so the text can be seen only if it is drawn after the canvas.
    box("Cover", canvas.gameObject(), {0.0f, 0.0f}, {1280.0f, 720.0f}, kBlue);
    engine.createObject("Overlay").addComponent<FrameText>();
    engine.step();

    const engine::Pixels shot = shoot();
    int yellow = 0;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < 40; ++y) {
            // The wide tolerance of 40 also counts letter pixels that are slightly blended with
            // the blue behind them.
            yellow += near(rgbAt(shot, {static_cast<float>(x), static_cast<float>(y)}), {255, 255, 0}, 40) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 50);
    // Below the text the cover is unchanged, so the overlay does not paint over the rest of the
    // screen.
    EXPECT_TRUE(near(rgbAt(shot, {320, 300}), {0, 0, 255}));
}

TEST_F(UiScreenshotTest, CanvasGroupAlphaFadesItsWholeSubtree) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    box("Black", canvas.gameObject(), {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::black());
    engine::GameObject& group = box("Group", canvas.gameObject(), {100.0f, 100.0f}, {400.0f, 400.0f}, kWhite);
    // The alpha is set on the group alone; the child has no setting of its own.
    group.addComponent<engine::CanvasGroup>().alpha = 0.5f;
    box("Child", group, {200.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    engine.step();

    const engine::Pixels shot = shoot();
    // Only the group's white box is here: half of 255 over black gives 128.
    EXPECT_TRUE(near(rgbAt(shot, {75, 200}), {128, 128, 128}));
    // Red at half alpha over the half-faded white: (255 + 128) / 2, 128 / 2.
    EXPECT_TRUE(near(rgbAt(shot, {200, 75}), {191, 64, 64}));
    // Outside the group, which ends at screen x and y 250, the black box shows unfaded. The fade
    // of the pixel above is applied to each box separately: fading the finished group as one
    // picture would give (128, 0, 0) there.
    EXPECT_TRUE(near(rgbAt(shot, {300, 300}), {0, 0, 0}));
}

TEST_F(UiScreenshotTest, ButtonsLookPressedAndDisabled) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    engine::GameObject& normal = box("Normal", canvas.gameObject(), {0.0f, 0.0f}, {200.0f, 100.0f}, kWhite);
    normal.addComponent<engine::Button>();
    engine::GameObject& disabled = box("Disabled", canvas.gameObject(), {300.0f, 0.0f}, {200.0f, 100.0f}, kWhite);
    disabled.addComponent<engine::Button>().interactable = false;
    engine::GameObject& pressed = box("Pressed", canvas.gameObject(), {600.0f, 0.0f}, {200.0f, 100.0f}, kWhite);
    pressed.addComponent<engine::Button>();
    // The first step lays the buttons out, so that the press can find the one under it; the second
    // step handles the press.
    engine.step();
    // The pointer position is in screen pixels, not canvas units: the third button covers x 300 to
    // 400 and y 0 to 50. The pointer is not released, so the button is still held in the shot.
    app->ui().pointerInput().down(0, {350.0f, 25.0f});
    engine.step();

    const engine::Pixels shot = shoot();
    const Rgb normalPixel = rgbAt(shot, {50, 25});
    const Rgb disabledPixel = rgbAt(shot, {200, 25});
    const Rgb pressedPixel = rgbAt(shot, {350, 25});
    EXPECT_TRUE(near(normalPixel, {255, 255, 255}));
    EXPECT_LT(pressedPixel.r, 200);
    // The pressed button must be darker than white but still stand out clearly from the
    // background, whose red is 41.
    EXPECT_GT(pressedPixel.r, kBackground.r + 40);
    // Disabled: faded towards the background.
    EXPECT_LT(disabledPixel.r, 200);
    // The two states must also differ from each other, not only from the normal one.
    EXPECT_NE(disabledPixel.r, pressedPixel.r);
}

TEST_F(UiScreenshotTest, SpriteWithoutPictureIsARoundedBoxWithItsKeyInside) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    engine::GameObject& sprite = box("Sprite", canvas.gameObject(), {100.0f, 100.0f}, {400.0f, 200.0f}, kBlue);
    sprite.getComponent<engine::Image>()->spriteKey = "IconCheese";
    engine.step();

    const engine::Pixels shot = shoot();
    EXPECT_TRUE(near(rgbAt(shot, {50, 50}), kBackground)); // the rounded corner
    // Ten pixels in from the left edge and halfway down, this point is past the rounding and left
    // of the letters.
    EXPECT_TRUE(near(rgbAt(shot, {60, 100}), {0, 0, 255}));
    int label = 0;
    // A band of 20 rows about the box's middle line, y = 100. The box has no red, so a red value
    // above 128 can only come from the letters.
    for (int x = 60; x < 240; ++x) {
        for (int y = 90; y < 110; ++y) {
            label += rgbAt(shot, {static_cast<float>(x), static_cast<float>(y)}).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(label, 20) << "the key's name is written in light letters on the dark box";
}

TEST_F(UiScreenshotTest, SliderFillsUpToItsValue) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    engine::GameObject& o = box("Volume", canvas.gameObject(), {100.0f, 300.0f}, {800.0f, 40.0f}, Color::black());
    // The track covers screen x 50 to 450, so a value of 0.5 fills it up to 250. The probes at 120
    // and 400 are well to either side.
    o.addComponent<engine::Slider>().setValue(0.5f);
    engine.step();

    const engine::Pixels shot = shoot();
    const Rgb filled = rgbAt(shot, {120, 160});
    const Rgb empty = rgbAt(shot, {400, 160});
    // Only blue is checked, because the fill has a colour of its own, while the unfilled part
    // keeps the box's black.
    EXPECT_GT(filled.b, 150);
    EXPECT_TRUE(near(empty, {0, 0, 0}));
}

TEST_F(UiScreenshotTest, ChineseLoadingTextIsDrawnInItsRect) {
    ImFont* font = app->window().uiFont();
    // The lookup without fallback returns null for a missing glyph, where the ordinary one would
    // give a substitute. The code is the first character of the text below.
    if (!font->FindGlyphNoFallback(0x52A0)) {
        GTEST_SKIP() << "the CJK font is not installed";
    }
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    box("Black", canvas.gameObject(), {0.0f, 0.0f}, {1280.0f, 720.0f}, Color::black());
    engine::GameObject& o = engine.createObject("Loading", &canvas.gameObject());
    o.addComponent<engine::RectTransform>().placeTopLeft({200.0f, 400.0f}, {800.0f, 100.0f});
    auto& text = o.addComponent<engine::Text>();
    text.text = "加载中 42%";
    text.fontSize = 60.0f;
    engine.step();

    const engine::Pixels shot = shoot();
    int inside = 0;
    int outside = 0;
    for (int y = 150; y < 300; ++y) {
        for (int x = 0; x < kWidth; x += 2) {
            const bool lit = rgbAt(shot, {static_cast<float>(x), static_cast<float>(y)}).r > 128;
            // The text's rectangle in pixels: 200 to 1000 by 400 to 500 canvas units, halved. The
            // scan also covers 50 rows above and below it, and the full width, to catch text that
            // spills out.
            const bool inRect = x >= 100 && x < 500 && y >= 200 && y < 250;
            (inRect ? inside : outside) += lit ? 1 : 0;
        }
    }
    // The scan takes every second column, so this stands for about 300 lit pixels.
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    // Every character of the loading text has a glyph, not only the first.
    EXPECT_TRUE(font->FindGlyphNoFallback(0x8F7D) && font->FindGlyphNoFallback(0x4E2D));
}

TEST_F(UiScreenshotTest, ScrollListRowsAreCutAtTheListsEdge) {
    engine::Canvas& canvas = addCanvas("Canvas", 0);
    engine::GameObject& o = engine.createObject("List", &canvas.gameObject());
    o.addComponent<engine::RectTransform>().placeTopLeft({100.0f, 100.0f}, {400.0f, 250.0f});
    auto& list = o.addComponent<engine::ScrollList>();
    list.cellSize = 100.0f;
    // Each row is made at the top of its parent; the list then moves it to its place.
    list.createCell = [this](engine::GameObject& parent) -> engine::GameObject& {
        return box("Row", parent, {0.0f, 0.0f}, {400.0f, 100.0f}, kRed);
    };
    // Ten rows need 1000 units and the list shows 250, so the third row, at canvas y 300 to 400,
    // is cut at 350, which is screen y 175.
    list.setItemCount(10);
    engine.step();
    ASSERT_NE(list.cellAt(2), nullptr) << "the third row is partly in view";

    const engine::Pixels shot = shoot();
    EXPECT_TRUE(near(rgbAt(shot, {150, 170}), {255, 0, 0})); // canvas y 340: inside the list
    EXPECT_TRUE(near(rgbAt(shot, {150, 180}), kBackground)); // canvas y 360: the third row's part below the list
}

} // namespace
} // namespace desktoptest
