/*
 * Checks the home screen's list of game modes, its play button and its coin label. The fixture
 * fills the saved mode list from the table, open() builds one cell for each shown mode, and
 * tapping a cell changes the current mode, which in turn decides whether play is enabled. Scales
 * are read only after time has been stepped, because selection is animated.
 */
#include "game/ui/home/home_screen.h"
#include "game/ui/settings/ui_popup_setting.h"
#include "menus_fixture.h"

namespace game::testing {
namespace {

class HomeScreen : public MenusFixture {
protected:
    // The list has to be created with emplace() before rows can be added to it. Each table row
    // gives one entry, whether it is shown or not, so the list is longer than the cells on screen.
    HomeScreen() {
        // The saved mode list as the game's first start builds it from the table.
        gameData->ModeData.emplace();
        for (const auto& [id, row] : *scope->Resolve<GameModeBlueprint>()) {
            gameData->ModeData->push_back(
                std::make_shared<LocalModeData>(LocalModeData{row.ModeID, row.ModeAvailable}));
        }
    }
    // Returns the presenter so that tests can reach its cells, which the view lookup does not
    // give.
    std::shared_ptr<HomeScreenPresenter> open() {
        auto home = openScreen<HomeScreenPresenter>(std::make_shared<GamePlayScreenModel>(), true, true);
        seconds(1.5); // the pop-in and the selection's tween
        return home;
    }
    // Gives null for a mode without a cell, such as the hidden third one. Callers use the result
    // unchecked, so they ask only for modes 1 and 2.
    ModeItemPresenter* cell(HomeScreenPresenter& home, std::int32_t mode) {
        for (const auto& c : home.Cells()) {
            if (c->ModeIndex() == mode) {
                return c.get();
            }
        }
        return nullptr;
    }
    HomeScreenView& view() { return *engine.scenes().findObjectOfType<HomeScreenView>(); }
    float scaleOf(ModeItemPresenter* c) { return c->View()->transform().localScale().x; }
};

TEST_F(HomeScreen, ShownModesPopInTheCurrentOneIsSelectedAndPlayStartsTheGame) {
    gameData->CurrentCoin = 1234;
    auto home = open();
    ASSERT_TRUE(home);
    ASSERT_EQ(home->Cells().size(), 2u) << "the third mode is not shown";
    EXPECT_EQ(text("CoinTxt"), "1234");
    // The tolerance allows for the small rounding a finished tween can leave in the scale.
    EXPECT_NEAR(scaleOf(cell(*home, 1)), ModeItemPresenter::SelectedScale, 1e-3f);
    EXPECT_NEAR(scaleOf(cell(*home, 2)), ModeItemPresenter::RestingScale, 1e-3f);
    EXPECT_TRUE(cell(*home, 1)->View()->ModeSelected->activeSelf());
    EXPECT_TRUE(cell(*home, 2)->View()->GoLocked->activeSelf());
    ASSERT_TRUE(visible("playBtn"));
    EXPECT_TRUE(view().playBtn->isInteractable());
    run([&] { localData->SetCurrentCoin(1300); });
    EXPECT_EQ(text("CoinTxt"), "1300");
    ASSERT_TRUE(tap("playBtn"));
    seconds(1.0);
    EXPECT_EQ(entered, std::vector<std::string>{"GamePlayState"});
    EXPECT_FALSE(opened<HomeScreenView>());
}

TEST_F(HomeScreen, TheLockedModeBecomesCurrentAndDisablesPlay) {
    auto home = open();
    ASSERT_TRUE(tapOn(cell(*home, 2)->View()->BtnSelect->gameObject()));
    EXPECT_EQ(localData->CurrentMode()->ModeID, 2);
    // Checked before any time is stepped: the play button follows the selection at once, while the
    // cell scales need the 0.6 s that comes next.
    EXPECT_FALSE(view().playBtn->isInteractable());
    seconds(0.6);
    EXPECT_NEAR(scaleOf(cell(*home, 2)), ModeItemPresenter::SelectedScale, 1e-3f);
    EXPECT_NEAR(scaleOf(cell(*home, 1)), ModeItemPresenter::RestingScale, 1e-3f);
    EXPECT_FALSE(cell(*home, 1)->View()->ModeSelected->activeSelf());
    // Selecting the current mode again deselects nothing.
    ASSERT_TRUE(tapOn(cell(*home, 2)->View()->BtnSelect->gameObject()));
    seconds(0.6);
    EXPECT_NEAR(scaleOf(cell(*home, 2)), ModeItemPresenter::SelectedScale, 1e-3f);
    EXPECT_TRUE(cell(*home, 2)->View()->ModeSelected->activeSelf());
    ASSERT_TRUE(tapOn(cell(*home, 1)->View()->BtnSelect->gameObject()));
    EXPECT_TRUE(view().playBtn->isInteractable());
}

TEST_F(HomeScreen, AHiddenCurrentModeSelectsNoCellAndPlayFollowsItsRow) {
    // Done before open(), so the screen starts with a current mode that has no cell. Play must
    // then follow that mode's own row and stay visible but disabled.
    localData->SetCurrentMode(gameData->ModeData->at(2)); // mode 3: not shown, not available
    auto home = open();
    for (const auto& c : home->Cells()) {
        EXPECT_FALSE(c->View()->ModeSelected->activeSelf());
    }
    ASSERT_TRUE(visible("playBtn"));
    EXPECT_FALSE(view().playBtn->isInteractable());
}

TEST_F(HomeScreen, ReturningHomeRebuildsTheCellsOnceAndTheSettingsOpenWithTheGameRunning) {
    auto home = open();
    run([&] { manager->CloseAllScreenAsync().forget(); });
    seconds(0.5);
    pool->RecycleAll();
    open();
    // Looks at the presenter from the first opening, whose cells must be replaced and not added
    // to: two modes shown twice still make 2 cells, not 4.
    EXPECT_EQ(home->Cells().size(), 2u);
    ASSERT_TRUE(tap("settingBtn"));
    seconds(1.0);
    EXPECT_TRUE(opened<UIPopupSetting>());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

} // namespace
} // namespace game::testing
