/*
 * Opens the notice popup with different notice types and follows its timed sequences: holding,
 * fading and hiding, or ending in a signal. Several notices can run at once on the single view, so
 * the tests may call notice() more than once before looking. Time is advanced by hand to points
 * just before and just after a change.
 */
#include "engine/ui/canvas_group.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/signals/player_signals.h"
#include "game/ui/notice/ui_popup_notice.h"
#include "game/world/world_signals.h"
#include "screens_fixture.h"

#include <stdexcept>

namespace game::testing {
namespace {

class NoticePopup : public ScreensFixture {
protected:
    // The quest number matters for the quest types and stays 0 for the others. The notice needs a
    // frame or more before its parts can be checked.
    void notice(NoticeType type, std::int32_t quest = 0) {
        run([&] {
            manager
                ->OpenScreen<UIPopupNoticePresenter, PopupNoticeModel>(std::make_shared<PopupNoticeModel>(type, quest),
                                                                       true, true)
                .forget();
        });
    }
    // The result is dereferenced at once, so a notice must have been opened first.
    UIPopupNotice& view() { return *engine.scenes().findObjectOfType<UIPopupNotice>(true); }
    float alpha(const engine::Weak<engine::CanvasGroup>& group) { return group->alpha; }
    bool shown(const engine::Weak<engine::CanvasGroup>& group) { return group->gameObject().activeSelf(); }
};

TEST_F(NoticePopup, AnOrderMessageHoldsTwoSecondsFadesInOneAndIsHidden) {
    notice(NoticeType::RatKidOrder);
    frames(1);
    ASSERT_TRUE(shown(view().CanvasOrder));
    // The message holds for 2 s and fades for 1 s. The checks fall at about 1.9 s (full), 2.5 s
    // (half faded but still active) and 3.1 s (hidden).
    seconds(1.9);
    EXPECT_FLOAT_EQ(alpha(view().CanvasOrder), 1.0f);
    seconds(0.6);
    EXPECT_LT(alpha(view().CanvasOrder), 1.0f);
    EXPECT_TRUE(shown(view().CanvasOrder));
    seconds(0.6);
    EXPECT_FALSE(shown(view().CanvasOrder));
    EXPECT_TRUE(opened<UIPopupNotice>()) << "the popup itself stays open";
}

TEST_F(NoticePopup, UnderATimeScaleOfZeroANoticeStandsStill) {
    Heard<NextQuestSignal> next(bus);
    notice(NoticeType::WrongOrder);
    notice(NoticeType::QuestComplete, 1);
    // The notices open with game time running (their opening sets the scale to 1); then a popup that stops game
    // time, as the pause popup does, holds every sequence where it is.
    seconds(0.5);
    engine.setTimeScale(0.0f);
    seconds(10.0);
    EXPECT_TRUE(shown(view().CanvasWrongOrder));
    EXPECT_FLOAT_EQ(alpha(view().CanvasWrongOrder), 1.0f);
    EXPECT_EQ(next.count(), 0u);

    engine.setTimeScale(1.0f);
    // With the half second before the stop this makes 2.4 s of game time, just short of the
    // stamp's 2.5 s. The next steps reach 2.7 s and then 3.2 s, past the 3 s of the order notice.
    seconds(1.9);
    EXPECT_EQ(next.count(), 0u);
    EXPECT_TRUE(shown(view().CanvasWrongOrder));
    seconds(0.3);
    EXPECT_EQ(next.count(), 1u) << "the stamp's waits (0.5, 1, 0.5 and 0.5 s of game time) end in the next quest";
    seconds(0.5);
    EXPECT_FALSE(shown(view().CanvasWrongOrder)) << "1.5 s of holding and 1 s of fading were left";
}

TEST_F(NoticePopup, TheQuestBannerOpensFromNothingWithTheQuestsName) {
    notice(NoticeType::Quest, 1);
    frames(1);
    UIPopupNotice& v = view();
    ASSERT_TRUE(v.QuestNotice->activeSelf());
    EXPECT_FLOAT_EQ(v.LayoutTextQuest->sizeDelta.x, 0.0f);
    EXPECT_FLOAT_EQ(v.MaskQuest->sizeDelta.x, 0.0f);
    // The name comes from the quest table, so the check follows the table when its texts change.
    const std::string name = scope->Resolve<QuestBlueprint>()->GetDataById(1).QuestName;
    EXPECT_EQ(v.TxtQuestLocalized->LastKey(), name);
    seconds(3.0);
    EXPECT_GT(v.LayoutTextQuest->sizeDelta.x, 0.0f);
    EXPECT_GT(v.MaskQuest->sizeDelta.x, 0.0f);
    EXPECT_TRUE(v.ImageQuest->gameObject().activeSelf());

    // This signal hides the banner at once, with no fade to wait for.
    run([&] { bus->Fire(CompletedAllQuestSignal{}); });
    EXPECT_FALSE(v.QuestNotice->activeSelf());
}

TEST_F(NoticePopup, AWarningStaysUntilTheRatIsSafeAndTheMiniGameHidesItAtOnce) {
    notice(NoticeType::Warning);
    frames(1);
    ASSERT_TRUE(shown(view().CanvasWarning));
    seconds(5.0);
    EXPECT_FLOAT_EQ(alpha(view().CanvasWarning), 1.0f);
    run([&] { bus->Fire(PlayerWarningSignal{true}); });
    EXPECT_FLOAT_EQ(alpha(view().CanvasWarning), 1.0f) << "a warning comes as a notice, not by this signal";
    // This starts a fade, unlike the mini-game's setup below, which hides the warning with no time
    // passing.
    run([&] { bus->Fire(PlayerWarningSignal{false}); });
    seconds(0.6);
    EXPECT_FALSE(shown(view().CanvasWarning));

    notice(NoticeType::Quest, 1);
    notice(NoticeType::Warning);
    frames(1);
    run([&] { bus->Fire(OnSetupMiniGameSignal{}); });
    EXPECT_FALSE(view().QuestNotice->activeSelf());
    EXPECT_FALSE(shown(view().CanvasWarning));
    // The quest banner comes back after the mini-game, but the warning does not.
    run([&] { bus->Fire(OnEndMiniGameSignal{}); });
    EXPECT_TRUE(view().QuestNotice->activeSelf());
    EXPECT_FALSE(shown(view().CanvasWarning));
}

TEST_F(NoticePopup, ATypeOutsideTheListIsRefused) {
    // A valid notice is opened first, just to get a live presenter.
    notice(NoticeType::Safe);
    frames(1);
    std::shared_ptr<UIPopupNoticePresenter> presenter;
    // ActiveScreens() is reached through the concrete ScreenManager, hence the cast.
    for (const auto& p : std::dynamic_pointer_cast<framework::ScreenManager>(manager)->ActiveScreens()) {
        if (auto notice = std::dynamic_pointer_cast<UIPopupNoticePresenter>(p)) {
            presenter = notice;
        }
    }
    ASSERT_NE(presenter, nullptr);
    // Init is called directly because notice() forgets its task, and the exception has to reach
    // this check.
    EXPECT_THROW(presenter->Init(static_cast<NoticeType>(7)), std::out_of_range);
}

} // namespace
} // namespace game::testing
