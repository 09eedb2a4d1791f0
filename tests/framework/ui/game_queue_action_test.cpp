/*
 * Exercises queues of actions that wait for a screen, named by a location such as "/HomeView", and
 * then run one after another. Actions enter through the context or directly through the services,
 * opening a screen releases its queue, and the completion of one action starts the next. The tests
 * record started actions in ran and read the waiting ones through ids. Screens, timelines and
 * tweens are wrapped as actions too, and must complete for the queue to move on.
 */
#include "engine/timeline/playable_director.h"
#include "engine/tween/tween_runner.h"
#include "framework/ui/game_queue_action_services.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class QueueActionTest : public ScreenFixture {
protected:
    QueueActionTest() { services->Initialize(); }
    // With autoComplete off the action stays running until the test calls Complete, which is how
    // the tests hold a queue in place.
    std::shared_ptr<IGameQueueAction> add(const std::string& id, const std::string& location,
                                          bool autoComplete = true) {
        return context.AddCommonActionToQueueAction([this, id](IGameQueueAction&) { ran.push_back(id); }, id, location,
                                                    autoComplete);
    }
    std::vector<std::string> ids(const std::string& location) {
        std::vector<std::string> out;
        // A location without a queue gives null, which counts as an empty list here.
        if (const auto* list = services->Queue(location)) {
            for (const auto& a : *list) {
                out.push_back(a->actionId);
            }
        }
        return out;
    }
    // Declared before context, which copies the pointer when it is initialized; members are built
    // in this order.
    std::shared_ptr<GameQueueActionServices> services = std::make_shared<GameQueueActionServices>(manager);
    GameQueueActionContext context{services, manager};
    std::vector<std::string> ran;
};

TEST_F(QueueActionTest, ActionsWaitForTheirScreenAndRunOneAfterAnotherAtTheEndOfFrame) {
    auto a = add("a", "/HomeView", false);
    add("b", "/HomeView");
    add("elsewhere", "/ShopView");
    open<HomePresenter>();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    // The second runs from the first one's completion, not before.
    engine.runFrames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_EQ(ids("/HomeView"), std::vector<std::string>{"b"}); // a started, so it left the list
    // The next action starts inside this call, so no frame is needed before the check.
    a->Complete();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ids("/HomeView").empty());
}

TEST_F(QueueActionTest, ReaddingAnIdReplacesItInPlaceAndPrioritiesMove) {
    add("a", "/X");
    add("b", "/X");
    add("c", "/X");
    // False means that no new entry was added: the action with the same id was replaced and kept
    // its place at the front.
    EXPECT_FALSE(services->Append(std::make_shared<BaseQueueAction>("a", "/X")));
    EXPECT_EQ(ids("/X"), (std::vector<std::string>{"a", "b", "c"}));
    auto c = services->Queue("/X")->back();
    // The priority is a position in the list. 0 moves the action to the front, and 99, beyond the
    // end, puts it last.
    context.SetPriority(c, 0);
    EXPECT_EQ(ids("/X"), (std::vector<std::string>{"c", "a", "b"}));
    context.SetPriority(c, 99);
    EXPECT_EQ(ids("/X"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(services->Remove(*services->Queue("/X")->front()));
    EXPECT_FALSE(services->Remove(BaseQueueAction("missing", "/X")));
    EXPECT_EQ(ids("/X"), (std::vector<std::string>{"b", "c"}));
}

TEST_F(QueueActionTest, DependenciesHoldAnActionUntilTheyComplete) {
    auto waiting = std::make_shared<BaseQueueAction>("waiting", "/HomeView");
    // An id that was never queued must not block, or the action would wait forever. Just "blocker"
    // holds it back.
    waiting->SetDependActions({"blocker", "never-queued"});
    waiting->OnStart.subscribe([this](IGameQueueAction&) { ran.push_back("waiting"); }).release();
    services->Append(waiting);
    auto blocker = add("blocker", "/HomeView", false);
    open<HomePresenter>();
    engine.runFrames(2);
    // The waiting action was queued first, so the queue has to pass over it to reach the blocker.
    EXPECT_EQ(ran, std::vector<std::string>{"blocker"}); // the first in line waits for it
    blocker->Complete();
    EXPECT_EQ(ran, (std::vector<std::string>{"blocker", "waiting"}));
}

TEST_F(QueueActionTest, ScreenActionOpensThePopupAndCompletesWhenItCloses) {
    open<HomePresenter>();
    auto action = context.AddScreenToQueueAction<AlertPresenter>();
    EXPECT_EQ(action->actionId, "ShowScreen_AlertPresenter");
    // No location was given, so the action takes that of the screen active at the time of the
    // call.
    EXPECT_EQ(action->location, "/HomeView");
    bool completed = false;
    action->OnComplete.subscribe([&](IGameQueueAction&) { completed = true; }).release();
    engine.runFrames(30);
    EXPECT_EQ(shown, (std::vector<std::string>{"HomeView", "AlertView"}));
    EXPECT_FALSE(completed);
    run(manager->CloseCurrentScreen());
    engine.runFrames(2);
    EXPECT_TRUE(completed);
}

// The screen is already open when the action is added, but it starts at the end of the frame, so a
// delay set right after adding still counts. With game time stopped, a delay in scaled time would
// never run out.
TEST_F(QueueActionTest, DelayCountsUnscaledTime) {
    open<HomePresenter>();
    engine.setTimeScale(0.0f);
    auto action = add("late", "/HomeView");
    action->SetDelay(0.5f);
    engine.runFrames(10);
    EXPECT_TRUE(ran.empty());
    engine.runFrames(30);
    EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST_F(QueueActionTest, TimelineActionPlaysAtItsScreenAndTheNextRunsWhenItStops) {
    // The director is created without playing, so the queue decides when it starts.
    auto& director = engine.createObject("intro").addComponent<engine::PlayableDirector>(
        std::make_shared<engine::TimelineAsset>(engine::TimelineAsset{"intro", 0.5}), false);
    context.AddTimelineToQueueAction(&director, "intro", "/HomeView");
    add("after", "/HomeView");
    EXPECT_FALSE(director.player().isPlaying());
    open<HomePresenter>();
    // The timeline is under way at once, but "after" has to wait until it stops, not merely until
    // it has started.
    EXPECT_TRUE(director.player().isPlaying());
    EXPECT_TRUE(ran.empty());
    engine.runFrames(40); // 0.5 s of game time
    EXPECT_FALSE(director.player().isPlaying());
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(QueueActionTest, TimelineActionWhoseTimelineIsGoneDoesNotHoldTheQueue) {
    auto& holder = engine.createObject("intro");
    auto& director = holder.addComponent<engine::PlayableDirector>(
        std::make_shared<engine::TimelineAsset>(engine::TimelineAsset{"intro", 0.5}), false);
    context.AddTimelineToQueueAction(&director, "intro", "/HomeView");
    add("after", "/HomeView");
    // The action still refers to the director when it is destroyed. Once its turn comes it has to
    // complete without playing, or "after" would never run.
    engine.destroy(holder);
    engine.step();
    open<HomePresenter>();
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(QueueActionTest, TweenActionWaitsPausedAndCompletesOnceWhetherFinishedOrKilled) {
    // Both endings must give exactly one completion, as a second one could start a further action
    // too early.
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill);
        float value = 0.0f;
        auto tween = engine.tweens()
                         .to([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2)
                         .setEase(engine::Ease::Linear);
        // The first round leaves the home screen open, so the second needs another location;
        // otherwise its action would start before the check that it waits.
        const std::string location = kill ? "/ShopView" : "/HomeView";
        auto action = context.AddTweenToQueueAction(tween, "move", location);
        int completions = 0;
        action->OnComplete.subscribe([&completions](IGameQueueAction&) { ++completions; }).release();
        add("after", location);
        // Longer than the tween's 0.2 seconds, so an unpaused tween would have changed the value
        // by now.
        engine.runFrames(30);
        EXPECT_EQ(value, 0.0f); // held until its screen is active
        // Drops the "after" left by the first round.
        ran.clear();
        if (kill) {
            open<ShopPresenter>();
            // Killed before it can reach its end, so the completion has to come from the kill
            // itself.
            tween.kill();
        } else {
            open<HomePresenter>();
            engine.runFrames(30);
            EXPECT_EQ(value, 1.0f);
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(ran, std::vector<std::string>{"after"});
    }
}

} // namespace
} // namespace framework::testing
