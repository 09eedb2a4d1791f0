#include "game/ui/achievement/achievement_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/base_localized_text.h"
#include "game/progress/achievement_item_presenter.h"
#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/popup_frame.h"

namespace game {

namespace {

using namespace UIStyle;

// Shared with the presenter, which stacks the rows by the same constant; a different height here
// would make rows overlap or drift apart.
constexpr float kCellHeight = UIPopupAchievementView::CellHeight;

// The cell view as the pool copies it.
class AchievementItemCell final : public engine::CloneableComponent<AchievementItemCell, AchievementItemView> {};

} // namespace

engine::GameObject& UIPopupAchievementViewTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupAchievementView>(parent, "UIPopupAchievementView", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(
            view, "Rect", Place{{0.06f, 0.05f}, {0.94f, 0.95f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 90.0f, Colors::Menu);
        Caption(box, "Title", "Achievements", At({0.5f, 0.0f}, {520.0f, 70.0f}, {0.0f, 45.0f}), 40.0f);
        engine::Image& count =
            Decor(box, "Completion", At({0.0f, 0.0f}, {150.0f, 56.0f}, {100.0f, 45.0f}), Colors::Panel);
        Caption(count.gameObject(), "TxtCompletion", "0/0", Fill(), 30.0f, Colors::Coin);
        TapButton(box, "BtnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-50.0f, 45.0f}), Colors::Attack, 36.0f);

        // Stretched over the box but 40 narrower and 130 shorter, then moved 55 down. With a
        // centred pivot that leaves 65 + 55 = 120 above the list, clear of the title row, and 65 -
        // 55 = 10 below it.
        VerticalScrollList(box, "ScrollView", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-40.0f, -130.0f}, {0.0f, 55.0f}},
                           "Content");
    });
}

void AchievementItemViewTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {900.0f, kCellHeight};
    auto& back = root.addComponent<engine::Image>();
    back.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The backing takes no pointer hits, so it cannot swallow a touch meant for something else.
    back.raycastTarget = false;
    Decor(root, "AchievementImageNotCompletedBackground", Fill(), {0.86f, 0.88f, 0.93f, 1.0f});
    Decor(root, "AchievementImageNotCompletedIconBackground", At({0.0f, 0.5f}, {100.0f, 100.0f}, {66.0f, 0.0f}),
          Colors::Neutral);
    Decor(root, "AchievementImage", At({0.0f, 0.5f}, {92.0f, 92.0f}, {66.0f, 0.0f}), Colors::Coin);
    Decor(root, "AchievementImageNotCompleted", At({0.0f, 0.5f}, {92.0f, 92.0f}, {66.0f, 0.0f}),
          {0.6f, 0.62f, 0.68f, 1.0f});
    // Stretched across the cell less 400 and moved 80 left: the text begins 200 - 80 = 120 from
    // the left edge, just past the icon's background, which ends at 66 + 50 = 116, and stops 280
    // before the right edge, clear of the buttons.
    engine::Text& name =
        Caption(root, "TxtAchievementName", "", {{0.0f, 0.0f}, {1.0f, 0.0f}, {-400.0f, 44.0f}, {-80.0f, 32.0f}}, 30.0f,
                Colors::TextDark);
    name.alignment = engine::TextAlignment::MiddleLeft;
    name.gameObject().addComponent<framework::BaseLocalizedText>();
    engine::Text& detail =
        Caption(root, "TxtAchievementDetail", "", {{0.0f, 0.0f}, {1.0f, 0.0f}, {-400.0f, 36.0f}, {-80.0f, 70.0f}},
                22.0f, Colors::TextDark);
    detail.alignment = engine::TextAlignment::MiddleLeft;
    detail.gameObject().addComponent<framework::BaseLocalizedText>();
    engine::Image& fill = Bar(root, "Progress", "ImgMissionProgression",
                              {{0.0f, 1.0f}, {1.0f, 1.0f}, {-420.0f, 16.0f}, {-90.0f, -22.0f}});
    fill.fillAmount = 0.0f;
    // The done mark, the claim button and the skip button take the same rectangle, so only one of
    // them can sensibly be visible at a time.
    Decor(root, "ImgMissionDone", At({1.0f, 0.5f}, {150.0f, 64.0f}, {-100.0f, 0.0f}), Colors::Neutral);
    Caption(*root.findChild("ImgMissionDone"), "Label", "Done", Fill(), 28.0f);
    TapButton(root, "BtnClaim", "Claim", At({1.0f, 0.5f}, {150.0f, 64.0f}, {-100.0f, 0.0f}), Colors::Reward, 28.0f);
    engine::GameObject& skip =
        TapButton(root, "BtnSkip", "Finish", At({1.0f, 0.5f}, {150.0f, 64.0f}, {-100.0f, 0.0f}), Colors::Menu, 26.0f);
    // Marks that this button leads to a rewarded ad, which HandleSkipAd shows.
    Badge(skip, "AdBadge", "AD", {-6.0f, 4.0f}, Colors::Coin);
    // The cloneable subclass is what lets the pool copy the cell; users ask for its base,
    // AchievementItemView. Its part references stay unset here, as each copy has to point at its
    // own children.
    root.addComponent<AchievementItemCell>();
}

engine::GameObject& UIPopupAchievementNoticeViewTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<
        UIPopupAchievementNoticeView>(parent, "UIPopupAchievementNoticeView", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        engine::Image& toast =
            Decor(view, "Toast", At({0.5f, 1.0f}, {560.0f, 120.0f}, {0.0f, -120.0f}), {0.1f, 0.12f, 0.2f, 0.95f});
        // The toast lets touches through to whatever lies under it. The notice presenter fades
        // this same group and scales this same object.
        toast.gameObject().addComponent<engine::CanvasGroup>().blocksRaycasts = false;
        Decor(toast.gameObject(), "Edge", {{0.0f, 0.0f}, {0.0f, 1.0f}, {16.0f, 0.0f}, {8.0f, 0.0f}}, Colors::Reward);
        Decor(toast.gameObject(), "ImgAchievementIcon", At({0.0f, 0.5f}, {88.0f, 88.0f}, {70.0f, 0.0f}), Colors::Coin);
        engine::Text& name = Caption(toast.gameObject(), "TxtAchievementName", "",
                                     At({0.0f, 0.0f}, {400.0f, 44.0f}, {330.0f, 36.0f}), 30.0f, Colors::Text);
        name.alignment = engine::TextAlignment::MiddleLeft;
        name.gameObject().addComponent<framework::BaseLocalizedText>();
        // No localized component here, unlike the name: the presenter writes a prefix and a
        // number.
        engine::Text& reward = Caption(toast.gameObject(), "TxtReward", "",
                                       At({0.0f, 1.0f}, {400.0f, 40.0f}, {330.0f, -34.0f}), 28.0f, Colors::Coin);
        reward.alignment = engine::TextAlignment::MiddleLeft;
    });
}

} // namespace game
