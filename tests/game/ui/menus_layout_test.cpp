#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/home/home_screen.h"
#include "game/ui/pause/ui_popup_pause.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "game/ui/weapon_popup/popup_weapon.h"
#include "menus_fixture.h"
#include "usable_layout.h"

#include <string>

namespace game::testing {
namespace {

// The menus on a desktop window and on a phone held upright.
class MenusLayout : public MenusFixture, public ::testing::WithParamInterface<engine::Vector2> {
protected:
    MenusLayout() : MenusFixture(GetParam()) {}

    // Every shown button of the view lies on the screen, can be tapped, and overlaps no other shown button
    // (except the cells of a list, which its viewport clips); every text is large enough to read.
    void expectUsable(engine::GameObject& view, std::size_t atLeast, const engine::GameObject* list = nullptr) {
        ExpectUsableLayout(view, GetParam(), automation, atLeast, list);
    }
    // The first cell of a list lies inside the list's viewport, whole.
    void expectFirstCellInside(engine::GameObject& cell, engine::GameObject& viewport) {
        const engine::Rect c = cell.getComponent<engine::RectTransform>()->screenRect();
        const engine::Rect v = viewport.getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(c.x, v.x - 0.5f);
        EXPECT_GE(c.y, v.y - 0.5f);
        EXPECT_LE(c.x + c.width, v.x + v.width + 0.5f);
        EXPECT_LE(c.y + c.height, v.y + v.height + 0.5f);
        EXPECT_TRUE(automation.isReachable(cell));
    }
};

TEST_P(MenusLayout, TheHomeScreensButtonsAndModeCellsFit) {
    gameData->ModeData.emplace();
    gameData->ModeData->push_back(std::make_shared<LocalModeData>(LocalModeData{1, true}));
    gameData->ModeData->push_back(std::make_shared<LocalModeData>(LocalModeData{2, false}));
    openScreen<HomeScreenPresenter>(std::make_shared<GamePlayScreenModel>(), true, true);
    seconds(1.5);
    expectUsable(*find("HomeScreenView"), 5);
}

TEST_P(MenusLayout, ThePausePopupsButtonsFit) {
    openScreen<UIPopupPausePresenter>(false, true);
    expectUsable(*find("UIPopupPause"), 4);
}

TEST_P(MenusLayout, TheSettingsControlsFit) {
    openScreen<UIPopupSettingPresenter>(std::make_shared<PopupSettingModel>(), true, true);
    expectUsable(*find("UIPopupSetting"), 10);
}

TEST_P(MenusLayout, TheWeaponShopsCloseButtonAndFirstCellFit) {
    tutorial->TutorialThrowAtChef = true;
    auto popup = openScreen<PopupWeaponPresenter>(true, true);
    seconds(0.5);
    engine::GameObject* viewport = find("Viewport");
    expectUsable(*find("UIPopupWeapon"), 1, viewport);
    ASSERT_FALSE(popup->Cells().empty());
    expectFirstCellInside(popup->Cells().front()->View()->BtnBuyCoin->gameObject(), *viewport);
}

TEST_P(MenusLayout, TheDecorShopsTabsAndFirstCellFitBesideTheRatHouse) {
    tutorial->TutorialDecor = true;
    auto shop = openScreen<UIPopupDecorPresenter>(true, true);
    seconds(0.6);
    engine::GameObject* viewport = find("Viewport");
    expectUsable(*find("UIPopupDecor"), 4, viewport);
    ASSERT_FALSE(shop->DecorElements().empty());
    expectFirstCellInside(shop->DecorElements().front()->View()->btn->gameObject(), *viewport);
    // The left half of the screen stays clear for the rat house the camera shows.
    const engine::Rect panel = find("content")->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(panel.x, GetParam().x * 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenusLayout,
                         ::testing::Values(engine::Vector2{1280.0f, 720.0f}, engine::Vector2{1080.0f, 1920.0f}),
                         [](const auto& info) { return info.param.x > info.param.y ? "Window" : "Phone"; });

} // namespace
} // namespace game::testing
