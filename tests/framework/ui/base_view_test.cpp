/*
 * Exercises a view's opening and closing transitions together with its CanvasGroup, which carries
 * both visibility and input. The fixture fetches the home screen once and the tests drive its view
 * directly or through its presenter. Frames are advanced by hand, so a transition can be
 * interrupted halfway.
 */
#include "engine/ui/canvas_group.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class BaseViewTest : public ScreenFixture {
protected:
    HomeView& view() { return *home->View(); }
    engine::CanvasGroup& group() { return *view().gameObject().getComponent<engine::CanvasGroup>(); }
    std::shared_ptr<HomePresenter> home = run(manager->GetScreen<HomePresenter>());
};

TEST_F(BaseViewTest, StartsInvisibleAndTakesInputOnlyWhenFullyShown) {
    EXPECT_TRUE(view().IsReadyToUse());
    EXPECT_FLOAT_EQ(group().alpha, 0.0f);
    EXPECT_FALSE(group().blocksRaycasts);
    // Almost opaque is not enough: raycasts are blocked from alpha 1 on, so a fading view takes no
    // clicks.
    view().UpdateAlpha(0.99f);
    EXPECT_FALSE(group().blocksRaycasts);
    view().UpdateAlpha(1.0f);
    EXPECT_TRUE(group().blocksRaycasts);
}

TEST_F(BaseViewTest, TransitionsRunInUnscaledTimeAndLockInputWhilePlaying) {
    // With game time stopped, a transition tied to scaled time would never finish and input would
    // stay locked.
    engine.setTimeScale(0.0f);
    auto opening = view().Open();
    EXPECT_FLOAT_EQ(group().alpha, 1.0f); // visible before the intro
    EXPECT_FALSE(group().interactable);
    engine.runFrames(10); // 0.1 s of unscaled time while the game is stopped
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_TRUE(group().interactable);
}

TEST_F(BaseViewTest, OpenDuringTheOutroKeepsTheViewVisible) {
    run(home->OpenViewAsync());
    auto closing = home->CloseViewAsync();
    // Two frames leave the outro unfinished, so the reopening overlaps it. Both tasks must
    // complete, and the late end of the closing must not hide or move the view.
    engine.runFrames(2);
    auto reopening = home->OpenViewAsync();
    engine.runFrames(30);
    ASSERT_TRUE(closing.isCompleted());
    ASSERT_TRUE(reopening.isCompleted());
    EXPECT_EQ(home->GetScreenStatus(), ScreenStatus::Opened);
    EXPECT_FLOAT_EQ(group().alpha, 1.0f);
    EXPECT_TRUE(group().interactable);
    EXPECT_EQ(view().gameObject().parent(), &show);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), home);
}

// An inactive object's transition cannot finish normally, so disabling has to release the lock
// itself.
TEST_F(BaseViewTest, DisablingMidTransitionReleasesTheInputLock) {
    auto opening = view().Open();
    view().gameObject().setActive(false);
    view().gameObject().setActive(true);
    engine.runFrames(10);
    EXPECT_FALSE(view().InputLocked());
    EXPECT_TRUE(group().interactable);
    auto again = view().Open(); // the next transition plays normally
    EXPECT_TRUE(view().InputLocked());
    engine.runFrames(10);
    EXPECT_FALSE(view().InputLocked());
}

TEST_F(BaseViewTest, MissingTransitionOpensAtOnceWithAnError) {
    engine.destroyImmediate(*view().gameObject().getComponent<UIScreenTransition>());
    engine::GameObject& bare = engine.createObject("Bare", &show);
    // No CanvasGroup is added here, so the view has to bring its own for the last check to work.
    auto& v = bare.addComponent<ShopView>();
    auto opening = v.Open();
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_FLOAT_EQ(v.Alpha(), 1.0f);
    EXPECT_TRUE(bare.getComponent<engine::CanvasGroup>()->interactable);
}

} // namespace
} // namespace framework::testing
