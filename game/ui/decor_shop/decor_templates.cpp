/*
 * Builds the object trees of the rat-house shop: the popup with its title bar, tabs, scrolling
 * lists and notices, and the single item cell that is spawned into those lists. Nothing here
 * reacts to input. The parts are tied to the shop's logic by their names, which UIPopupDecor and
 * DecorElement look up, so a rename has to be made on both sides. Child order matters too, since
 * later children are drawn over earlier ones.
 */
#include "game/ui/decor_shop/decor_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/grid_content_fitter.h"

namespace game {

namespace {
using namespace UIStyle;
// Used for the grid's slots and for the cell's own size, so the two cannot drift apart.
constexpr engine::Vector2 kDecorCell{150.0f, 176.0f};
} // namespace

// The shop stands on the right of the screen (the lower part of an upright phone would hide the rat house the
// camera shows), its tabs down its left edge; the chosen tab slides out to the left by 40.
engine::GameObject& UIPopupDecorTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupDecor>(parent, "UIPopupDecor", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        engine::Image& panel =
            Block(view, "content", {{0.5f, 0.04f}, {0.98f, 0.96f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, Colors::PanelLight);
        engine::GameObject& box = panel.gameObject();
        Decor(box, "TitleBar", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 84.0f}, {0.0f, 42.0f}}, Colors::Menu);
        Caption(box, "Title", "Rat house", At({0.5f, 0.0f}, {300.0f, 64.0f}, {0.0f, 42.0f}), 36.0f);
        engine::Image& coins = Decor(box, "Coins", At({0.0f, 0.0f}, {170.0f, 56.0f}, {100.0f, 42.0f}), Colors::Panel);
        Decor(coins.gameObject(), "CoinIcon", At({0.0f, 0.5f}, {36.0f, 36.0f}, {30.0f, 0.0f}), Colors::Coin);
        Caption(coins.gameObject(), "txtCoin", "0", At({0.0f, 0.5f}, {110.0f, 50.0f}, {105.0f, 0.0f}), 30.0f,
                Colors::Coin);
        TapButton(box, "closeButton", "X", At({1.0f, 0.0f}, {68.0f, 68.0f}, {-44.0f, 42.0f}), Colors::Attack, 34.0f);

        // Tabs: decorations first (the decor lesson points there), then doors and walls.
        const char* names[] = {"Decor", "Door", "Wall"};
        const char* labels[] = {"Decor", "Doors", "Walls"};
        for (int i = 0; i < 3; ++i) {
            // Each button sits in a slot of its own, so the slide can move it to an absolute X and
            // back to 0 whatever the slot's place. The slots are centred at y 150, 250 and 350,
            // and at x 40 with a width of 150 they reach 35 past the panel's left edge.
            engine::GameObject& tabs = Group(box, std::string("tabSlot") + names[i],
                                             At({0.0f, 0.0f}, {150.0f, 80.0f}, {40.0f, 150.0f + 100.0f * i}));
            TapButton(tabs, std::string("tab") + names[i], labels[i], Fill(), Colors::Action, 28.0f);
        }
        // Stretched over the panel, then made smaller and shifted: the margins come to 85 + 70 =
        // 155 on the left, 15 on the right, 55 + 45 = 100 at the top and 10 at the bottom. That
        // clears the title bar, 84 high, and the tab slots, which end at x 115.
        engine::GameObject& scroll =
            Group(box, "scrollRect", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-170.0f, -110.0f}, {70.0f, 45.0f}});
        engine::Image& viewport = Block(scroll, "Viewport", Fill(), {0.0f, 0.0f, 0.0f, 0.06f});
        // Cuts off the cells that are scrolled beyond the viewport.
        viewport.gameObject().addComponent<engine::RectMask2D>();
        for (const char* name : names) {
            engine::GameObject& content = Group(viewport.gameObject(), std::string("content") + name,
                                                {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
            // With the pivot on the top edge a growing list extends downwards, and its first row
            // stays at the top of the viewport.
            content.getComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
            auto& grid = content.addComponent<engine::GridLayoutGroup>();
            grid.cellSize = kDecorCell;
            grid.cellSpacing = {16.0f, 16.0f};
            grid.padding = {12.0f, 12.0f, 12.0f, 12.0f};
            grid.childAlignment = engine::TextAlignment::UpperCenter;
            content.addComponent<GridContentFitter>();
            // All three lists start hidden; OnChangeTab shows the chosen one.
            content.setActive(false);
        }
        auto& list = scroll.addComponent<engine::ScrollRect>();
        list.horizontal = false;
        // The scroll rect gets no content here. OnChangeTab sets it, and it returns early when the
        // content is already the right one, so presetting a list would leave that list hidden.
        list.viewport = viewport.gameObject().getComponent<engine::RectTransform>();

        engine::Image& notice = Decor(box, "NoticeNotEnoughMoney", At({0.5f, 1.0f}, {420.0f, 68.0f}, {40.0f, -70.0f}),
                                      {0.1f, 0.12f, 0.2f, 0.95f});
        auto& fade = notice.gameObject().addComponent<engine::CanvasGroup>();
        fade.alpha = 0.0f;
        // The notice stays in the tree at zero alpha until OnNotEnoughMoney fades it in, so it
        // must not catch taps meant for the cells behind it.
        fade.blocksRaycasts = false;
        Caption(notice.gameObject(), "Text", "Not enough coins", Fill(), 28.0f, Colors::Coin);

        engine::Image& hand =
            Decor(box, "tutorialHand", At({0.0f, 0.0f}, {90.0f, 56.0f}, {250.0f, 210.0f}), Colors::Dot);
        Caption(hand.gameObject(), "Text", "Tap!", Fill(), 26.0f);
    });
}

void DecorElementTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = kDecorCell;
    // Ten units larger than the cell in both directions and created before the button, so a rim of
    // 5 shows around it on each side.
    Decor(root, "selectedBorder", At({0.5f, 0.5f}, {kDecorCell.x + 10.0f, kDecorCell.y + 10.0f}), Colors::Coin);
    engine::GameObject& button = TapButton(root, "btn", "", Fill(), {0.72f, 0.74f, 0.8f, 1.0f}, 24.0f);
    Decor(button, "selected", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-8.0f, -8.0f}, {0.0f, 0.0f}}, {0.98f, 0.98f, 0.96f, 1.0f});
    Decor(button, "itemIcon", At({0.5f, 0.0f}, {110.0f, 100.0f}, {0.0f, 62.0f}), Colors::Vehicle);
    // The price and the ad badge below share one place; the cell's presenter shows one and hides
    // the other.
    engine::Image& price =
        Decor(button, "priceContainer", At({0.5f, 1.0f}, {130.0f, 44.0f}, {0.0f, -30.0f}), Colors::Panel);
    Decor(price.gameObject(), "CoinIcon", At({0.0f, 0.5f}, {28.0f, 28.0f}, {22.0f, 0.0f}), Colors::Coin);
    Caption(price.gameObject(), "txtPrice", "0", At({0.5f, 0.5f}, {90.0f, 40.0f}, {14.0f, 0.0f}), 24.0f, Colors::Coin);
    engine::Image& ads = Decor(button, "ads", At({0.5f, 1.0f}, {130.0f, 44.0f}, {0.0f, -30.0f}), Colors::Reward);
    Caption(ads.gameObject(), "Text", "AD", Fill(), 24.0f);
    Caption(button, "txtID", "", At({0.0f, 0.0f}, {40.0f, 28.0f}, {22.0f, 16.0f}), 20.0f, Colors::TextDark)
        .gameObject()
        .setActive(false);
    root.addComponent<DecorElement>();
}

} // namespace game
