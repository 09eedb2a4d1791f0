/*
 * Checks how view transitions and the event system work together while screens open and close.
 * Playing a transition takes a lock on the event system and gives it back when the animation ends,
 * is disabled or is destroyed. The tests start transitions without waiting for them and step a set
 * number of frames to look at the locks midway. The remaining tests cover views whose transitions
 * are instant or absent, the order of a view's life hooks, and the order of views among their
 * siblings.
 */
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "tests/framework/ui/screen_fixture.h"

#include <algorithm>

namespace framework::testing {
namespace {

// Views whose transitions take 0.1 s, with the application's event system in place before they are made.
class ScreenTransitionTest : public ScreenFixture {
protected:
    ScreenTransitionTest() {
        templates->Register("Instant", [this](engine::GameObject& parent) -> engine::GameObject& {
            engine::GameObject& o = engine.createObject("Instant", &parent);
            o.addComponent<engine::RectTransform>().stretchToParent();
            // With both lengths at zero the transition has no timelines to play, which is the case
            // that warns at creation.
            UIScreenTransition::AddTo(o, 0.0, 0.0);
            o.addComponent<ShopView>();
            return o;
        });
    }
    // Counts whole-line matches instead of searching for the text, so a warning logged twice shows
    // up as 2.
    std::size_t logged(const std::string& text) const {
        const auto lines = logs.messages(engine::LogLevel::Warning);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
    }

    engine::LogCapture logs;
    // This initializer runs after the base fixture has built the engine and before the constructor
    // body, so the event system exists before a view can look for it.
    engine::EventSystem& events = engine.createObject("EventSystem").addComponent<engine::EventSystem>();
};

TEST_F(ScreenTransitionTest, APlayingTransitionLocksTheWholeEventSystemAndTwoAtOnceHoldItUntilBothEnd) {
    auto home = run(manager->GetScreen<HomePresenter>());
    auto shop = run(manager->GetScreen<ShopPresenter>());
    UIScreenTransition& homeTransition = *home->View()->ScreenTransition();
    EXPECT_EQ(homeTransition.CapturedEventSystem(), &events);
    auto first = homeTransition.PlayIntroAnim();
    // At 60 frames a second a 0.1 s transition lasts about 6 frames. The second starts at frame 3,
    // so at frame 7 the first is over and the second is still playing, and at frame 11 both are
    // done. Locks are counted, so the first to end must not free the input.
    engine.runFrames(3);
    auto second = shop->View()->ScreenTransition()->PlayOutroAnim();
    EXPECT_EQ(events.inputLocks(), 2);
    EXPECT_FALSE(events.ui()->inputEnabled());
    engine.runFrames(4); // the first has ended, the second plays on
    EXPECT_TRUE(first.isCompleted());
    EXPECT_FALSE(second.isCompleted());
    EXPECT_TRUE(events.inputLocked());
    engine.runFrames(4);
    EXPECT_TRUE(second.isCompleted());
    EXPECT_EQ(events.inputLocks(), 0);
    EXPECT_TRUE(events.ui()->inputEnabled());
}

TEST_F(ScreenTransitionTest, ASecondRequestWhileOnePlaysCompletesAtOnceWithoutPlaying) {
    auto home = run(manager->GetScreen<HomePresenter>());
    UIScreenTransition& t = *home->View()->ScreenTransition();
    auto intro = t.PlayIntroAnim();
    // The refused request returns a finished task, so a caller that awaits it isn't held up, but
    // it also gets no animation.
    auto outro = t.PlayOutroAnim();
    EXPECT_TRUE(outro.isCompleted());
    EXPECT_FALSE(t.OutroAnimation()->player().isPlaying());
    EXPECT_TRUE(t.IntroAnimation()->player().isPlaying());
    // Unscaled time keeps transitions moving while an open popup holds the game's time scale at 0.
    EXPECT_EQ(t.IntroAnimation()->timeUpdateMode, engine::TimelineUpdateMode::UnscaledGameTime);
    engine.runFrames(10);
    EXPECT_TRUE(intro.isCompleted());
}

TEST_F(ScreenTransitionTest, StoppingOrDisablingAPlayerMidwayGivesInputBack) {
    auto home = run(manager->GetScreen<HomePresenter>());
    UIScreenTransition& t = *home->View()->ScreenTransition();
    auto intro = t.PlayIntroAnim();
    EXPECT_TRUE(events.inputLocked());
    // The lock goes at once, inside the call, while the waiting task completes a frame later.
    t.IntroAnimation()->setEnabled(false);
    EXPECT_FALSE(events.inputLocked());
    engine.runFrames(1);
    EXPECT_TRUE(intro.isCompleted());
    t.IntroAnimation()->setEnabled(true);
    auto again = t.PlayIntroAnim();
    EXPECT_TRUE(events.inputLocked());
    // Destruction in mid-play is another way for an animation to end early. A lock left behind
    // here would block input for the whole application.
    engine.destroyImmediate(t.gameObject());
    EXPECT_FALSE(events.inputLocked());
}

// Uses ShopView because that is the component the "Instant" template adds. The empty bind never
// suspends, so nothing in the open has to wait for a frame.
class InstantPresenter : public BaseScreenPresenter<ShopView> {
public:
    using BaseScreenPresenter::BaseScreenPresenter;
    SCREEN_INFO("Instant")
    engine::Task<void> BindData() override { co_return; }
};

TEST_F(ScreenTransitionTest, PlayersWithoutTimelinesWarnOnceAtCreationAndOpenWithinTheCall) {
    auto p = run(manager->GetScreen<InstantPresenter>());
    EXPECT_EQ(logged("Intro Animation for Instant is not available"), 1u);
    EXPECT_EQ(logged("Outro animation for Instant is not available"), 1u);
    IScreenView& view = *p->View();
    std::vector<std::string> raised;
    auto opened = view.ViewDidOpen().subscribe([&] { raised.push_back("open"); });
    auto closed = view.ViewDidClose().subscribe([&] { raised.push_back("close"); });
    // No frames are run from here on: the open and the close must both finish inside their calls,
    // and still raise their events.
    auto opening = p->OpenViewAsync();
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_FALSE(events.inputLocked());
    auto closing = p->CloseViewAsync();
    EXPECT_TRUE(closing.isCompleted());
    EXPECT_EQ(raised, (std::vector<std::string>{"open", "close"}));
    // The counts have not moved since creation, so playing a missing animation doesn't repeat the
    // warning.
    EXPECT_EQ(logged("Intro Animation for Instant is not available"), 1u);
    EXPECT_EQ(logged("Outro animation for Instant is not available"), 1u);
}

// Counts the hooks of its life.
class HookedView : public BaseView {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void CreatedHook() override { record("created"); }
    void StartedHook() override { record("started"); }
    void DestroyedHook() override { record("destroyed"); }

private:
    void record(const char* what) {
        // The pointer is set after the component has been added, so a hook may run without a list
        // to write to.
        if (calls) {
            calls->push_back(what);
        }
    }
};

TEST_F(ScreenTransitionTest, ViewsShowWithoutATransitionAndRunTheirHooksInTheirLifeOrder) {
    std::vector<std::string> calls;
    engine::GameObject& o = engine.createObject("Hooked", &show);
    // Kept inactive while the component is added and wired. The creation hook then waits for the
    // activation below, when the list is already set, and "created" isn't lost.
    o.setActive(false);
    auto& view = o.addComponent<HookedView>();
    view.calls = &calls;
    auto c = view.ViewDidDestroy().subscribe([&] { calls.push_back("event"); });
    o.setActive(true);
    // The test adds no CanvasGroup itself, so the view has to provide the one it fades.
    EXPECT_EQ(view.ViewRoot(), o.getComponent<engine::CanvasGroup>());
    EXPECT_EQ(view.ScreenTransition(), nullptr);
    view.Show();
    EXPECT_FLOAT_EQ(view.Alpha(), 1.0f);
    EXPECT_TRUE(view.ViewRoot()->blocksRaycasts);
    view.Hide();
    EXPECT_FLOAT_EQ(view.Alpha(), 0.0f);
    // The started hook needs a frame to run, and so does the destruction requested next. Without
    // these two steps the list would lack entries.
    engine.step();
    view.DestroySelf();
    engine.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"created", "started", "destroyed", "event"}));
}

TEST_F(ScreenTransitionTest, ThePresenterMovesItsViewAmongItsSiblings) {
    auto home = open<HomePresenter>(true, true);
    auto shop = open<ShopPresenter>(true, true);
    EXPECT_EQ(home->ViewSiblingIndex(), 0);
    EXPECT_EQ(shop->ViewSiblingIndex(), 1);
    home->SetViewSiblingIndex(5); // past the end: the last
    EXPECT_EQ(home->ViewSiblingIndex(), 1);
    EXPECT_EQ(shop->ViewSiblingIndex(), 0);
    // The index must describe the real order of the objects under the layer, not just a number the
    // presenter remembers.
    EXPECT_EQ(&show.child(1), &home->View()->gameObject());
}

} // namespace
} // namespace framework::testing
