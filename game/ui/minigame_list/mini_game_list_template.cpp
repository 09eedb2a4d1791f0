/*
 * Builds the mini-game list popup and the single cell that the list spawns copies of. The popup
 * holds a title, a close button and a scroll list whose content is empty until MiniGamePresenter
 * fills it. The cell stacks its alternative faces in one place, and its presenter decides which of
 * them shows. Object names are the link to the code: UIPopupMiniGame::CreatedHook and
 * MiniGameItemView::BindParts look parts up by them, so a rename must be made on both sides.
 */
#include "game/ui/minigame_list/mini_game_list_template.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/popup_frame.h"

namespace game {

namespace {
using namespace UIStyle;

engine::Text& ListCellLine(engine::GameObject& parent, const std::string& name, const std::string& text, float x,
                           float y, float width) {
    engine::Text& t = Caption(parent, name, text, At({0.0f, 0.0f}, {width, 34.0f}, {x, y}), 22.0f, Colors::TextDark);
    return t;
}
} // namespace

engine::GameObject& UIPopupMiniGameTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupMiniGame>(parent, "UIPopupMiniGame", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(
            view, "Rect", Place{{0.06f, 0.05f}, {0.94f, 0.95f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 90.0f, Colors::Action);
        Caption(box, "Title", "Mini-games", At({0.5f, 0.0f}, {520.0f, 70.0f}, {0.0f, 45.0f}), 40.0f);
        TapButton(box, "BtnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-50.0f, 45.0f}), Colors::Attack, 36.0f);
        // Takes 40 off the box's width and 130 off its height, which keeps the list clear of the
        // title row.
        VerticalScrollList(box, "ScrollView", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, -130.0f}, {0.0f, 55.0f}},
                           "Content");
        PopupScaleAnimation(view, box, 0.3f, 0.2f);
    });
}

void MiniGameItemViewTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    // The height is the constant that PlaceCell also stacks by, so the cells' size and spacing
    // change together.
    rect.sizeDelta = {880.0f, UIPopupMiniGame::CellHeight};
    auto& back = root.addComponent<engine::Image>();
    back.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The backdrop takes no pointer hits, leaving them to what lies around it.
    back.raycastTarget = false;
    Decor(root, "ImgReview", At({0.0f, 0.5f}, {140.0f, 140.0f}, {85.0f, 0.0f}), {0.62f, 0.8f, 0.95f, 1.0f});
    Decor(root, "ImgTitle", At({0.0f, 0.0f}, {300.0f, 44.0f}, {330.0f, 32.0f}), {0.98f, 0.85f, 0.55f, 1.0f});

    // Detail, NotPlay and Locked each fill the whole cell and all start active; SetUpDisplay
    // leaves one of them showing.
    engine::GameObject& detail = Group(root, "Detail", Fill());
    ListCellLine(detail, "TxtTime", "Time", 250.0f, 80.0f, 160.0f);
    ListCellLine(detail, "TxtTimeValue", "00:00", 250.0f, 116.0f, 160.0f);
    ListCellLine(detail, "TxtAttempts", "Attempts", 420.0f, 80.0f, 160.0f);
    ListCellLine(detail, "TxtAttemptsValue", "0", 420.0f, 116.0f, 160.0f);
    ListCellLine(detail, "TxtBestTime", "Best", 590.0f, 80.0f, 160.0f);
    ListCellLine(detail, "TxtBestTimeValue", "00:00", 590.0f, 116.0f, 160.0f);
    Decor(detail, "ImgGrade", At({0.0f, 0.0f}, {56.0f, 56.0f}, {520.0f, 32.0f}), Colors::Coin);

    engine::GameObject& notPlay = Group(root, "NotPlay", Fill());
    ListCellLine(notPlay, "TxtNew", "New! Not played yet", 420.0f, 100.0f, 420.0f);

    engine::GameObject& locked = Group(root, "Locked", Fill());
    // Same place and size as ImgReview, so the locked picture covers it exactly.
    Decor(locked, "ImgLocked", At({0.0f, 0.5f}, {140.0f, 140.0f}, {85.0f, 0.0f}), {0.3f, 0.3f, 0.34f, 0.85f});
    Caption(locked, "LockIcon", "LOCKED", At({0.0f, 0.5f}, {140.0f, 40.0f}, {85.0f, 0.0f}), 24.0f);
    engine::GameObject& lockTime = Group(locked, "LockTime", At({0.0f, 0.0f}, {300.0f, 40.0f}, {330.0f, 100.0f}));
    Caption(lockTime, "TxtTimeUnlockLabel", "Unlocks in", At({0.0f, 0.5f}, {150.0f, 34.0f}, {75.0f, 0.0f}), 22.0f,
            Colors::TextDark);
    Caption(lockTime, "TxtTimeUnlock", "--:--", At({1.0f, 0.5f}, {140.0f, 34.0f}, {-70.0f, 0.0f}), 24.0f,
            Colors::PanelEdge);
    // Shares its place with LockTime, which works because SetUpDisplay shows at most one of the
    // two.
    engine::GameObject& lockCoin = Group(locked, "LockCoin", At({0.0f, 0.0f}, {300.0f, 40.0f}, {330.0f, 100.0f}));
    Decor(lockCoin, "CoinIcon", At({0.0f, 0.5f}, {34.0f, 34.0f}, {20.0f, 0.0f}), Colors::Coin);
    Caption(lockCoin, "TxtCoinValue", "0", At({0.0f, 0.5f}, {200.0f, 34.0f}, {140.0f, 0.0f}), 24.0f, Colors::PanelEdge);
    Caption(locked, "TxtUnlockCoinValue", "", At({0.0f, 0.0f}, {200.0f, 30.0f}, {330.0f, 140.0f}), 20.0f,
            Colors::TextDark);

    engine::GameObject& enter =
        TapButton(root, "BtnEnter", "Play", At({1.0f, 0.5f}, {170.0f, 84.0f}, {-105.0f, 0.0f}), Colors::Reward, 30.0f);
    // Both badges sit on the same corner of the button and start hidden; SetUpDisplay turns on one
    // of them, by price, while the cell is locked.
    engine::GameObject& byAds = Badge(enter, "UnlockByAds", "AD", {-6.0f, 4.0f}, Colors::Coin);
    byAds.setActive(false);
    engine::GameObject& byCoin = Badge(enter, "UnlockByCoin", "$", {-6.0f, 4.0f}, Colors::Coin);
    byCoin.setActive(false);

    engine::Image& effect = Decor(root, "EffectUnlock", Fill(), {1.0f, 0.92f, 0.4f, 0.45f});
    effect.gameObject().setActive(false);
    engine::Image& notice = Decor(root, "NoticeMoney", At({0.5f, 0.5f}, {360.0f, 50.0f}), Colors::Panel);
    Caption(notice.gameObject(), "Label", "Not enough coins", Fill(), 24.0f);
    // The notice stays active at alpha 0, so it must not block raycasts, or it would catch taps
    // while invisible.
    auto& group = notice.gameObject().addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    // The handles are not bound here; FillList calls BindParts on each spawned copy.
    root.addComponent<MiniGameItemView>();
}

} // namespace game
