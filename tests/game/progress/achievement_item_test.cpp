/*
 * Tests one achievement row on screen by driving the achievement service and reading the view
 * back. SetUp builds the view, hands it to a presenter and fills a model with table row 2. A test
 * then moves progress in the service or calls the cell's skip handler, and checks fill amount,
 * active flags, text and colours. Service and cell share the saved data and the bus, so coins and
 * notices can be checked as well.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/progress/achievement_item_presenter.h"
#include "game/shell/signals/context_signals.h"
#include "progress_fixture.h"

namespace game::testing {
namespace {

// A cell view built by hand, one child object per part, for the FeedBabyRat row (goal 10, reward 100).
class AchievementItem : public ProgressFixture {
protected:
    void SetUp() override {
        achievementService->Initialize();
        auto& root = engine.createObject("AchievementItemView");
        view = &root.addComponent<AchievementItemView>();
        // Each part sits on an object of its own because shown() reads the flag of the whole
        // object; two parts on one object would appear and vanish together.
        auto image = [&](const char* name) {
            return engine::Weak<engine::Image>(engine.createObject(name, &root).addComponent<engine::Image>());
        };
        auto text = [&](const char* name) {
            return engine::Weak<engine::Text>(engine.createObject(name, &root).addComponent<engine::Text>());
        };
        view->AchievementImageNotCompletedIconBackground = image("IconBgNotCompleted");
        view->AchievementImageNotCompletedBackground = image("Bg");
        view->AchievementImageNotCompleted = image("IconNotCompleted");
        view->ImgMissionDone = image("Done");
        view->ImgMissionProgression = image("Fill");
        view->TxtAchievementName = text("Name");
        view->TxtAchievementDetail = text("Detail");
        view->BtnClaim =
            engine::Weak<engine::Button>(engine.createObject("Claim", &root).addComponent<engine::Button>());
        view->BtnSkip = engine::Weak<engine::Button>(engine.createObject("Skip", &root).addComponent<engine::Button>());
        // Four collaborators are left null, so these tests can only take paths through the cell
        // that get by without them.
        cell = std::make_shared<AchievementItemPresenter>(nullptr, nullptr, nullptr, achievementService, localData, bus,
                                                          nullptr);
        cell->SetView(view);
        model.AchievementRecord = achievementTable->GetDataById(2);
    }
    // The part is dereferenced unchecked, so a test may only ask about slots that SetUp has
    // filled.
    bool shown(const engine::Component* part) const { return part->gameObject().activeSelf(); }

    AchievementItemView* view = nullptr;
    std::shared_ptr<AchievementItemPresenter> cell;
    AchievementModel model;
};

TEST_F(AchievementItem, TheCellShowsProgressUntilTheGoalThenTheClaimWhichPaysOnce) {
    // 4 of 10 fills the bar to 0.4 and leaves the skip button up; the 6 added later reach the goal
    // exactly.
    achievementService->IncreaseAchievementProgressByType(AchievementType::FeedBabyRat, 4);
    cell->BindData(model);
    EXPECT_FLOAT_EQ(view->ImgMissionProgression->fillAmount, 0.4f);
    EXPECT_TRUE(shown(view->BtnSkip.get()));
    EXPECT_FALSE(shown(view->BtnClaim.get()));
    EXPECT_EQ(view->TxtAchievementName->color.b, view->blueTxtColor.b);
    EXPECT_EQ(view->TxtAchievementName->text, "achievement_feed_baby_rat_name");

    achievementService->IncreaseAchievementProgressByType(AchievementType::FeedBabyRat, 6);
    cell->BindData(model);
    EXPECT_FALSE(shown(view->BtnSkip.get()));
    EXPECT_FALSE(shown(view->AchievementImageNotCompletedBackground.get()));
    EXPECT_TRUE(shown(view->BtnClaim.get()));
    EXPECT_FALSE(shown(view->ImgMissionDone.get()));
    EXPECT_EQ(view->TxtAchievementName->color.r, view->brownTxtColor.r);

    // Listening starts after the goal was reached, so the notice for finishing is not counted and
    // the single one heard below comes from the claim, with IsNotice false.
    Heard<NoticeAchievementSignal> notices(bus);
    // The list's claim pays, then the cell's own handler marks the claim.
    achievementService->RewardAchievementById(2);
    view->BtnClaim->onClick();
    EXPECT_EQ(localData->CurrentCoin(), 100);
    EXPECT_TRUE(achievementService->GetAchievementDataById(2)->HasClaimed);
    EXPECT_TRUE(shown(view->ImgMissionDone.get()));
    EXPECT_FALSE(shown(view->BtnClaim.get()));
    ASSERT_EQ(notices.count(), 1u);
    EXPECT_FALSE(notices.seen[0].IsNotice);
    // Both halves of the claim are repeated; the balance must stay at the first 100.
    achievementService->RewardAchievementById(2);
    view->BtnClaim->onClick();
    EXPECT_EQ(localData->CurrentCoin(), 100);
}

TEST_F(AchievementItem, ASkipByAdMakesTheCellClaimableWithAFullBar) {
    cell->BindData(model);
    // No second BindData follows, so the handler itself has to redraw the cell, taking the bar
    // from 0 to full.
    cell->OnSkipAchievement();
    EXPECT_FLOAT_EQ(view->ImgMissionProgression->fillAmount, 1.0f);
    EXPECT_TRUE(shown(view->BtnClaim.get()));
    EXPECT_FALSE(shown(view->BtnSkip.get()));
    EXPECT_FALSE(shown(view->AchievementImageNotCompleted.get()));
    EXPECT_EQ(view->TxtAchievementDetail->color.g, view->brownTxtColor.g);
}

} // namespace
} // namespace game::testing
