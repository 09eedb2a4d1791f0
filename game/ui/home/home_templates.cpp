/*
 * Builds the object trees of the home screen and of one mode cell in code. HomeScreenViewTemplate
 * lays out the fixed parts and leaves Content empty as the row for the cells; ModeItemTemplate
 * builds a single cell on a root handed to it. Object names are the link to the view classes, and
 * children made later lie over earlier ones, so both names and order matter.
 */
#include "game/ui/home/home_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/ui_style.h"

namespace game {

namespace {
using namespace UIStyle;
} // namespace

engine::GameObject& HomeScreenViewTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<HomeScreenView>(parent, "HomeScreenView", [](engine::GameObject& view) {
        Block(view, "Background", Fill(), {0.14f, 0.2f, 0.3f, 1.0f});
        // Anchored from 0.72 to 1 of the height with no offsets, so the floor takes the bottom 28
        // percent at any screen size.
        Decor(view, "Floor", {{0.0f, 0.72f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, {0.36f, 0.26f, 0.18f, 1.0f});
        // The coins at the top left; the menu buttons at the top right.
        engine::Image& coins = Decor(view, "Coins", At({0.0f, 0.0f}, {230.0f, 72.0f}, {140.0f, 56.0f}), Colors::Panel);
        Decor(coins.gameObject(), "CoinIcon", At({0.0f, 0.5f}, {48.0f, 48.0f}, {40.0f, 0.0f}), Colors::Coin);
        engine::Text& coinText = Caption(coins.gameObject(), "CoinTxt", "0",
                                         At({0.0f, 0.5f}, {150.0f, 56.0f}, {145.0f, 0.0f}), 34.0f, Colors::Coin);
        // Left alignment keeps the first digit beside the coin icon however long the balance
        // grows.
        coinText.alignment = engine::TextAlignment::MiddleLeft;
        TapButton(view, "settingBtn", "Settings", At({1.0f, 0.0f}, {180.0f, 72.0f}, {-110.0f, 56.0f}), Colors::Menu,
                  28.0f);
        // Offsets place centres: Shop is centred 180 units left of Settings, and their half
        // widths, 75 and 90, leave a gap of 15.
        TapButton(view, "shopBtn", "Shop", At({1.0f, 0.0f}, {150.0f, 72.0f}, {-290.0f, 56.0f}), Colors::Neutral, 28.0f);
        Caption(view, "Title", "Rat Restaurant", SceneLayouts::Across(0.25f, 0.75f, 0.12f, 80.0f), 56.0f, Colors::Coin);
        // The mode cells in a row across the middle (the screen places them, far enough apart for a selected cell's
        // larger scale).
        Group(view, "Content", SceneLayouts::Across(0.02f, 0.98f, 0.45f, 240.0f));
        TapButton(view, "playBtn", "Play", At({0.5f, 0.84f}, {320.0f, 104.0f}), Colors::Reward, 48.0f);
    });
}

void ModeItemTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {200.0f, 240.0f};
    // The selection marker is 216 by 256 against the root's 200 by 240. BtnSelect is made after it
    // and fills the root, so just a rim of 8 units shows on each side.
    Decor(root, "ModeSelected", At({0.5f, 0.5f}, {216.0f, 256.0f}), Colors::Coin);
    // Fills the root, so the whole cell takes the tap; the caption is empty because the picture
    // and title are its children.
    engine::GameObject& select = TapButton(root, "BtnSelect", "", Fill(), Colors::PanelLight, 26.0f);
    // Reaches from 10 to 166 units below the top edge, which leaves 10 units above the title bar
    // that begins at 176.
    Decor(select, "ImgMode", At({0.5f, 0.0f}, {180.0f, 156.0f}, {0.0f, 88.0f}), {0.55f, 0.75f, 0.95f, 1.0f});
    engine::GameObject& title =
        Decor(select, "ModeTitle", At({0.5f, 1.0f}, {200.0f, 64.0f}, {0.0f, -32.0f}), Colors::Action).gameObject();
    Caption(title, "TxtModeName", "", Fill(), 26.0f);
    // Comes after the picture and the title so that it covers both; an alpha of 0.94 lets them
    // show through only faintly.
    engine::GameObject& locked = Decor(select, "GoLocked", Fill(), {0.05f, 0.06f, 0.1f, 0.94f}).gameObject();
    Caption(locked, "TxtModeComingSoon", "Coming soon", At({0.5f, 1.0f}, {190.0f, 56.0f}, {0.0f, -32.0f}), 24.0f);
    Caption(locked, "Lock", "LOCKED", At({0.5f, 0.5f}, {190.0f, 50.0f}, {0.0f, -20.0f}), 28.0f, Colors::Coin);
    // Added last, when the children named after the ModeItem fields are all in place.
    root.addComponent<ModeItem>();
}

} // namespace game
