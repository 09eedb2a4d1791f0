/*
 * Checks where the buttons of the simulated ad overlays land on a wide and on a tall screen. Each
 * test builds an overlay, collects its buttons from left to right and hands them to one shared
 * check, which resizes the canvas and measures the resulting rectangles. The same overlay is
 * measured at both sizes, so the layout has to follow a change of screen size.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/admob/sim_ad_overlay.h"
#include "services/max/max_overlay.h"

#include <gtest/gtest.h>

namespace services {
namespace {

const engine::Vector2 kScreens[] = {{1280.0f, 720.0f}, {1080.0f, 1920.0f}};

// The buttons of a row are inside the screen, apart from each other and, together, centred on it.
void expectCentredRow(engine::GameObject& root, const std::vector<engine::GameObject*>& buttons,
                      engine::Vector2 screen) {
    // The size must be set before any rectangle is read, since screenRect() is measured against
    // it.
    root.getComponent<engine::Canvas>()->screenSize = screen;
    // The extremes start at the opposite edges so that the first button replaces both.
    float left = screen.x;
    float right = 0.0f;
    // Starting below zero lets a first button at x = 0 pass the strict comparison; after that,
    // touching buttons fail, as do buttons passed out of order.
    float lastRight = -1.0f;
    for (engine::GameObject* button : buttons) {
        const engine::Rect r = button->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0.0f) << button->name();
        EXPECT_LE(r.x + r.width, screen.x) << button->name();
        EXPECT_GE(r.y, 0.0f) << button->name();
        EXPECT_LE(r.y + r.height, screen.y) << button->name();
        EXPECT_GT(r.x, lastRight) << button->name();
        lastRight = r.x + r.width;
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
    }
    // The row is judged by its outer edges: on a 1280 wide screen their midpoint must be within
    // half a pixel of 640.
    EXPECT_NEAR((left + right) / 2.0f, screen.x / 2.0f, 0.5f) << screen.x << "x" << screen.y;
}

TEST(SimOverlayLayout, TheConsentFormsAndFullScreenAdsButtonsAreCentredOnWindowAndPhoneScreens) {
    engine::Engine engine;
    // A fresh overlay for each count, because adding a button has to shift the whole row.
    for (const int count : {1, 2, 3}) {
        engine::GameObject& root = buildSimAdOverlay(engine, "SIM consent form", true);
        std::vector<engine::GameObject*> buttons;
        for (int i = 0; i < count; ++i) {
            buttons.push_back(&addSimOverlayButton(root, "Button " + std::to_string(i), [] {}));
        }
        for (const auto screen : kScreens) {
            expectCentredRow(root, buttons, screen);
        }
    }
}

TEST(SimOverlayLayout, TheMaxOverlaysButtonsAreCentredOnWindowAndPhoneScreens) {
    engine::Engine engine;
    MaxOverlay overlay;
    overlay.open(&engine, "MAX interstitial", "Interstitial ad", OverlayPlacement{}, engine::Color::white(),
                 {{"Close", "Close", {}}, {"Click", "Click", {}}});
    std::vector<engine::GameObject*> buttons{overlay.root()->findChild("Panel/Close"),
                                             overlay.root()->findChild("Panel/Click")};
    // The lookups give pointers that the check dereferences, so a missing button must end the test
    // here.
    ASSERT_TRUE(buttons[0] && buttons[1]);
    for (const auto screen : kScreens) {
        expectCentredRow(*overlay.root(), buttons, screen);
    }
}

} // namespace
} // namespace services
