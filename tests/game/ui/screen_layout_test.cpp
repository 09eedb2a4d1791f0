/*
 * Opens the game's screens and popups at two screen sizes and checks that their buttons can be
 * reached by a tap and that their parts stay inside the screen, panel or cell. The size is the
 * test parameter: it goes to the fixture when the test is built and serves again as the bound in
 * the checks. A test asks the screen manager for a view inside run(), lets game time pass with
 * seconds() or frames(), and then looks the view up by type or object name. A check made before
 * that wait could meet a view that is still opening.
 */
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/minigame_list/mini_game_presenter.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/ui/notice/ui_popup_notice.h"
#include "screens_fixture.h"
#include "usable_layout.h"

#include <string>

namespace game::testing {
namespace {

// The game screens on a desktop window and on a phone held upright.
class ScreenLayout : public ScreensFixture, public ::testing::WithParamInterface<engine::Vector2> {
protected:
    // GetParam() is static in GoogleTest, so it can be read here even though the
    // WithParamInterface base is built after ScreensFixture.
    ScreenLayout() : ScreensFixture(GetParam()) {}

    // Crowds the display on purpose, because an overlap can only be found between buttons that are
    // shown together.
    void openHud() {
        // The fixture hands this same saved object to LocalDataHandleService, so both flags are in
        // place before the screen starts to open.
        tutorial->TutorialThrowAtChef = true;
        tutorial->TutorialDecor = true;
        run([&] {
            manager
                ->OpenScreen<GameplayScreenPresenter, GameplayScreenModel>(std::make_shared<GameplayScreenModel>(),
                                                                           true, true)
                .forget();
        });
        seconds(0.5);
        // Every context button that can show at the same time as the others.
        for (ButtonType type :
             {ButtonType::Grab, ButtonType::Throw, ButtonType::Drop, ButtonType::Feed, ButtonType::Skin,
              ButtonType::ChangeSkin, ButtonType::ResetSkin, ButtonType::Teleport, ButtonType::EnterVehicle}) {
            run([&] { bus->Fire(OnContextActiveButtonSignal{type}); });
        }
        run([&] { bus->Fire(OnDecorContext{true}); });
        run([&] { bus->Fire(ShowAdsLoadingFillSignal{100.0f, true}); });
        frames(2);
    }

    // Every shown button under the view lies on the screen, can be tapped, and overlaps no other; every text is
    // large enough to read.
    void expectUsable(engine::GameObject& view, std::size_t atLeast) {
        ExpectUsableLayout(view, GetParam(), automation, atLeast);
    }
};

TEST_P(ScreenLayout, TheHeadsUpDisplaysButtonsAllFitAndCanBeTapped) {
    openHud();
    expectUsable(*find("GameplayInputView"), 16);
}

TEST_P(ScreenLayout, TheNoticesLeaveTheHeadsUpDisplayTappable) {
    openHud();
    // The three notices are opened in a row with a single wait after the last, so the buttons are
    // checked against whatever the whole series leaves on the screen.
    for (NoticeType type : {NoticeType::Quest, NoticeType::Warning, NoticeType::RatKidOrder}) {
        run([&] {
            manager
                ->OpenScreen<UIPopupNoticePresenter, PopupNoticeModel>(std::make_shared<PopupNoticeModel>(type, 1),
                                                                       true, true)
                .forget();
        });
    }
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupNotice>());
    expectUsable(*find("GameplayInputView"), 16);
}

TEST_P(ScreenLayout, TheLevelUpPopupsButtonsFitOverTheHeadsUpDisplay) {
    openHud();
    run([&] { manager->OpenScreen<UIPopupLevelUpPresenter>(true, true).forget(); });
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupLevelUp>());
    expectUsable(*find("UIPopupLevelUp"), 2);
    // The reverse of the notice test: here the display underneath must not be reachable while the
    // popup is open.
    EXPECT_FALSE(automation.isReachable(*find("BtnJump"))) << "the popup's backdrop takes the taps";
}

TEST_P(ScreenLayout, TheAchievementListsCloseButtonAndFirstCellFit) {
    run([&] {
        manager
            ->OpenScreen<UIPopupAchievementPresenter, UIPopupAchievementModel>(
                std::make_shared<UIPopupAchievementModel>(), true, true)
            .forget();
    });
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupAchievementView>());
    auto* list = engine.scenes().findObjectOfType<UIPopupAchievementView>();
    // Ends the test on an empty list, because calling front() on an empty container is undefined.
    ASSERT_FALSE(list->achievements.empty());
    EXPECT_TRUE(automation.isReachable(list->btnClose->gameObject()));
    AchievementItemView& first = *list->achievements.front();
    EXPECT_TRUE(automation.isReachable(first.BtnSkip->gameObject()));
    const engine::Rect cell = first.gameObject().getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect panel = list->Rect->screenRect();
    // Only the left and right edges and the width are compared, not the vertical position. In a
    // panel 1000 wide, a cell of 880 is too narrow and one of 950 passes if it also lies between
    // the panel's edges.
    EXPECT_GE(cell.x, panel.x);
    EXPECT_LE(cell.x + cell.width, panel.x + panel.width);
    EXPECT_GT(cell.width, panel.width * 0.9f) << "the cells take the list's width";
}

TEST_P(ScreenLayout, TheMiniGameListsCloseButtonAndFirstCellFit) {
    run([&] { manager->OpenScreen<MiniGamePresenter>(true, true).forget(); });
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupMiniGame>());
    auto* list = engine.scenes().findObjectOfType<UIPopupMiniGame>();
    ASSERT_FALSE(list->ListMiniGameItems.empty());
    EXPECT_TRUE(automation.isReachable(list->BtnClose->gameObject()));
    MiniGameItemView& first = *list->ListMiniGameItems.front();
    EXPECT_TRUE(automation.isReachable(first.BtnEnter->gameObject()));
    const engine::Rect cell = first.gameObject().getComponent<engine::RectTransform>()->screenRect();
    // Here the bound is the screen's width and not the list's panel, as it is for the achievement
    // cells.
    EXPECT_GE(cell.x, 0.0f);
    EXPECT_LE(cell.x + cell.width, GetParam().x);
    for (auto* text : first.gameObject().getComponentsInChildren<engine::Text>()) {
        const engine::Rect box = text->gameObject().getComponent<engine::RectTransform>()->screenRect();
        // Only the right edge is held against the cell, which is where a text that is too long for
        // its box would run out.
        EXPECT_LE(box.x + box.width, cell.x + cell.width) << text->gameObject().name() << " leaves its cell";
        EXPECT_GE(text->fontSize, 20.0f) << text->gameObject().name();
    }
}

TEST_P(ScreenLayout, TheMiniGamePopupsButtonsAllFitAndCanBeTapped) {
    const auto type = MiniGameType::CheeseHunt;
    run([&] {
        manager
            ->OpenScreen<TutorialMiniGamePresenter, TutorialMiniGameModel>(
                std::make_shared<TutorialMiniGameModel>(type), true, true)
            .forget();
    });
    seconds(4.0);
    ASSERT_TRUE(opened<UIPopupTutorialMiniGame>());
    expectUsable(*find("UIPopupTutorialMiniGame"), 1);
    // The earlier popup is not closed before the next one opens, so each check names the view it
    // means.
    run([&] {
        manager->OpenScreen<BoostMiniGamePresenter, BoostMiniGameModel>(std::make_shared<BoostMiniGameModel>(type),
                                                                          true, true)
            .forget();
    });
    seconds(1.0);
    expectUsable(*find("UIPopupBoostMiniGame"), 3);
    run([&] {
        manager
            ->OpenScreen<WinMiniGamePresenter, PopupWinMiniGameModel>(
                std::make_shared<PopupWinMiniGameModel>(type, 10, 42.0f), true, true)
            .forget();
    });
    seconds(1.0);
    expectUsable(*find("UIPopupWinMiniGame"), 1);
    run([&] {
        manager
            ->OpenScreen<LoseMiniGamePresenter, PopupLoseMiniGameModel>(
                std::make_shared<PopupLoseMiniGameModel>(type, 3, 60.0f), true, true)
            .forget();
    });
    seconds(1.0);
    expectUsable(*find("UIPopupLoseMiniGame"), 1);
}

// The lambda names the two runs by shape: 1280 by 720 is wider than high and becomes "Window",
// 1080 by 1920 becomes "Phone". GoogleTest needs unique names within a suite, so a further size
// would need a finer rule here.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(engine::Vector2{1280.0f, 720.0f}, engine::Vector2{1080.0f, 1920.0f}),
                         [](const auto& info) { return info.param.x > info.param.y ? "Window" : "Phone"; });

} // namespace
} // namespace game::testing
