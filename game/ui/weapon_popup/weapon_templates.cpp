/*
 * Builds the object trees that the weapon popup's code looks up by name: the popup with its list,
 * notice and tutorial overlay, and a single shop cell. The names are the contract between the two
 * sides, so renaming an object here leaves the matching view field empty. Neither template decides
 * what a player sees in a given state: the presenters show, hide and fill the parts later.
 */
#include "game/ui/weapon_popup/weapon_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popup_frame.h"
#include "game/ui/weapon_popup/popup_weapon.h"
#include "game/ui/widgets/grid_content_fitter.h"

namespace game {

namespace {
using namespace UIStyle;
// Shared by the grid and the cell's root so that both agree. Four cells with gaps and padding take
// 4 × 190 + 3 × 22 + 24 = 850, inside the 920 wide panel; five would need 1062.
constexpr engine::Vector2 kWeaponCell{190.0f, 236.0f};
} // namespace

engine::GameObject& UIPopupWeaponTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupWeapon>(parent, "UIPopupWeapon", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {920.0f, 640.0f}, 86.0f, Colors::Attack);
        Caption(box, "Title", "Weapons", At({0.5f, 0.0f}, {500.0f, 70.0f}, {0.0f, 43.0f}), 42.0f);
        TapButton(box, "BtnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-48.0f, 43.0f}), Colors::Attack, 36.0f);

        VerticalScrollList(box, "ScrollRect", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, -116.0f}, {0.0f, 48.0f}},
                           "WeaponContainer", [](engine::GameObject& content) {
                               auto& grid = content.addComponent<engine::GridLayoutGroup>();
                               grid.cellSize = kWeaponCell;
                               grid.cellSpacing = {22.0f, 22.0f};
                               grid.padding = {12.0f, 12.0f, 12.0f, 12.0f};
                               grid.childAlignment = engine::TextAlignment::UpperCenter;
                               content.addComponent<GridContentFitter>();
                           });

        engine::Image& notice =
            Decor(box, "NoticeMoney", At({0.5f, 1.0f}, {520.0f, 72.0f}, {0.0f, -70.0f}), {0.1f, 0.12f, 0.2f, 0.95f});
        auto& fade = notice.gameObject().addComponent<engine::CanvasGroup>();
        fade.alpha = 0.0f;
        // The notice stays active and merely transparent, so without this it could catch taps
        // meant for the cells beneath it.
        fade.blocksRaycasts = false;
        Caption(notice.gameObject(), "Text", "Not enough coins", Fill(), 30.0f, Colors::Coin);

        // The tutorial's offer over everything: one button hands out the disco ball.
        engine::Image& tutorial = Block(view, "TutorialShop", Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
        engine::Image& bubble =
            Decor(tutorial.gameObject(), "TutorialPopup", At({0.5f, 0.5f}, {560.0f, 300.0f}), Colors::PanelLight);
        Caption(bubble.gameObject(), "Text", "Take a free disco ball and throw it at the chef!",
                At({0.5f, 0.0f}, {500.0f, 120.0f}, {0.0f, 90.0f}), 30.0f, Colors::TextDark);
        TapButton(bubble.gameObject(), "BtnUseWeaponTut", "Take it", At({0.5f, 1.0f}, {260.0f, 84.0f}, {0.0f, -70.0f}),
                  Colors::Reward, 32.0f);

        PopupScaleAnimation(view, box, 0.35f, 0.25f);
    });
}

void WeaponItemViewTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = kWeaponCell;
    auto& back = root.addComponent<engine::Image>();
    back.color = {0.86f, 0.88f, 0.93f, 1.0f};
    back.raycastTarget = false;
    Decor(root, "ImgItemIcon", At({0.5f, 0.0f}, {120.0f, 100.0f}, {0.0f, 66.0f}), Colors::Action);
    // Same place as ImgItemIcon on purpose: Fill shows one of the two and hides the other.
    Decor(root, "ImgAds", At({0.5f, 0.0f}, {120.0f, 100.0f}, {0.0f, 66.0f}), Colors::Neutral);
    Caption(root, "TxtItemName", "", At({0.5f, 0.0f}, {184.0f, 40.0f}, {0.0f, 138.0f}), 22.0f, Colors::TextDark);
    // All seven buttons share this spot, since the presenter hides them before showing what the
    // weapon's state calls for.
    const auto at = At({0.5f, 1.0f}, {170.0f, 62.0f}, {0.0f, -38.0f});
    engine::GameObject& coin = TapButton(root, "BtnBuyCoin", "", at, Colors::Menu, 26.0f);
    Decor(coin, "CoinIcon", At({0.0f, 0.5f}, {32.0f, 32.0f}, {30.0f, 0.0f}), Colors::Coin);
    // A child of the coin button, so the price disappears along with it.
    Caption(coin, "TxtPrice", "0", At({0.5f, 0.5f}, {100.0f, 50.0f}, {14.0f, 0.0f}), 28.0f);
    engine::GameObject& ads = TapButton(root, "BtnBuyAds", "Free", at, Colors::Reward, 26.0f);
    Badge(ads, "AdBadge", "AD", {-6.0f, 4.0f}, Colors::Coin);
    TapButton(root, "BtnUse", "Use", at, Colors::Attack, 28.0f);
    TapButton(root, "BtnDownload", "Get", at, Colors::Neutral, 26.0f);
    for (const char* idle : {"BtnPremium", "BtnSpinToWin", "BtnDaily"}) {
        // Fill never shows these three. They can start inactive because the name search covers
        // inactive objects too.
        TapButton(root, idle, "", at, Colors::Neutral, 26.0f).setActive(false);
    }
    // Must sit on the root itself: BuildList asks the spawned object for it and skips the row if
    // it is absent.
    root.addComponent<WeaponItemView>();
}

} // namespace game
