/*
 * Opens the achievement popup, the coin counter and the teleport popup through the screen manager,
 * then taps, fires signals and runs time to check what the player would see. The achievement tests
 * follow the list from its delayed scroll to the return of its cells to a pool. The two smaller
 * screens are checked for the signals that link them to the rest of the game.
 */
#include "engine/ui/rect_transform.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/ui/achievement/ui_popup_achievement.h"
#include "game/ui/gameplay/small_screens.h"
#include "game/world/world_signals.h"
#include "screens_fixture.h"

#include <cmath>

namespace game::testing {
namespace {

class AchievementPopup : public ScreensFixture {
protected:
    // Lets go of the task that opens the screen, so a test has to run some time before it reads
    // the view.
    void open() {
        run([&] {
            manager
                ->OpenScreen<UIPopupAchievementPresenter, UIPopupAchievementModel>(
                    std::make_shared<UIPopupAchievementModel>(), true, true)
                .forget();
        });
    }
    // Dereferences the search result unchecked, so call it only once the popup has been opened.
    UIPopupAchievementView& view() { return *engine.scenes().findObjectOfType<UIPopupAchievementView>(true); }
    float position() { return view().scrollRect->verticalNormalizedPosition(); }
    // How far the cell's centre lies from the middle of the list's window, in pixels.
    float offCentre(const AchievementItemView& cell) {
        // Compares centres, not edges: a cell at y 100 with height 40 has its centre at 120, a
        // window at y 0 with height 300 has its at 150, and the result is 30.
        const engine::Rect box = cell.gameObject().getComponent<engine::RectTransform>()->screenRect();
        const engine::Rect window = view().scrollRect->viewport->screenRect();
        return std::fabs((box.y + box.height / 2.0f) - (window.y + window.height / 2.0f));
    }
};

TEST_F(AchievementPopup, OpeningScrollsOneSecondLaterToTheAchievementWaitingToBeClaimed) {
    const auto table = scope->Resolve<AchievementBlueprint>();
    // A row from the middle of the table has enough list on both sides to be centred; one near an
    // end could not be scrolled that far.
    const std::size_t target = table->Count() / 2;
    std::int32_t id = 0;
    std::size_t i = 0;
    // Finds the key at that position, since keys need not equal positions. The cell is later
    // looked up by position, so cells must follow the table's order.
    for (const auto& [key, row] : *table) {
        if (i++ == target) {
            id = key;
        }
    }
    // Progress equal to the goal is what makes the achievement claimable.
    run([&] { achievements->SetAchievementProgress(id, table->GetDataById(id).Goal); });
    open();
    seconds(0.9);
    EXPECT_FLOAT_EQ(position(), 1.0f) << "the list starts at its top and waits a second";
    // Reaches 1.5 s, past the one-second wait and the 0.4 s scroll.
    seconds(0.6);
    const AchievementItemView& cell = *view().achievements.at(target);
    EXPECT_LT(offCentre(cell), 2.0f) << "the claimable cell is centred within 0.4 s";
}

TEST_F(AchievementPopup, WithNothingToClaimTheListStaysAtItsTop) {
    open();
    seconds(2.0);
    EXPECT_FLOAT_EQ(position(), 1.0f);
}

TEST_F(AchievementPopup, TheCloseTapAsksForAnInterstitialBeforeItsTweenEndsAndRecyclesTheCells) {
    Heard<TriggerInter> inter(bus);
    open();
    seconds(1.0);
    // A copy, because the view's own list is filled anew on reopening and the two are compared.
    std::vector<engine::Weak<AchievementItemView>> cells = view().achievements;
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(tap("BtnClose"));
    EXPECT_EQ(inter.count(), 1u);
    EXPECT_TRUE(opened<UIPopupAchievementView>());
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupAchievementView>());
    EXPECT_FALSE(cells.front()->gameObject().activeSelf()) << "the cells went back to their pool";

    open();
    seconds(1.0);
    EXPECT_EQ(view().achievements.size(), cells.size());
    // Cells go back from front to back, so with A, B and C returned in that order, C is handed out
    // first.
    EXPECT_EQ(view().achievements.front().get(), cells.back().get()) << "the pool gives back the last returned first";
}

TEST_F(AchievementPopup, ACellShowsItsTitleInTheCurrentLanguageAndRedrawsItOnAChange) {
    open();
    seconds(1.0);
    ASSERT_FALSE(view().achievements.empty());
    const AchievementItemView& cell = *view().achievements.front();
    EXPECT_EQ(cell.TxtAchievementName->text, "Chef Tosser");
    EXPECT_EQ(cell.TxtAchievementDetail->text, "Throw something at the chef");
    EXPECT_EQ(cell.Index, 1);

    // The cell reference is kept across the change, so the same cell must redraw itself without
    // the popup being reopened.
    run([&] { localization->ChangeLanguage("Chinese"); });
    seconds(0.1);
    EXPECT_EQ(cell.TxtAchievementName->text, "大厨靶子");
    EXPECT_EQ(cell.TxtAchievementDetail->text, "向大厨扔一样东西");
}

class CoinScreen : public ScreensFixture {};

TEST_F(CoinScreen, TheTutorialsCoinCounterFollowsTheCoinsAndClosesOnItsSignal) {
    gameData->CurrentCoin = 30;
    run([&] { manager->OpenScreen<UIPopupOnlyCoinPresenter>(true, true).forget(); });
    seconds(0.5);
    ASSERT_TRUE(opened<UIPopupOnlyCoin>());
    EXPECT_EQ(text("TxtCoin"), "30");
    // Goes through the local data so that the change is announced; the label must follow with the
    // screen already open.
    run([&] { localData->SetCurrentCoin(65); });
    EXPECT_EQ(text("TxtCoin"), "65");
    run([&] { bus->Fire(CloseCoinPopup{}); });
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupOnlyCoin>());
}

TEST_F(CoinScreen, TheTeleportPopupStartsTheTeleportAndCloses) {
    Heard<OnStartTeleport> started(bus);
    run([&] { manager->OpenScreen<UnlockTeleportPresenter>(true, true).forget(); });
    seconds(1.0);
    ASSERT_TRUE(opened<UIPopupUnlockTeleport>());
    ASSERT_TRUE(tap("BtnGotIt"));
    // Counted before time runs on, so the teleport starts at the tap and does not wait for the
    // popup to close.
    EXPECT_EQ(started.count(), 1u);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupUnlockTeleport>());
}

} // namespace
} // namespace game::testing
