/*
 * Drives the screen manager through a fixture that supplies the engine, the signal bus and the
 * show, overlay and closed layers, and records which views were built and shown. Opens and closes
 * are tasks that start when called: a test either runs one to its end or keeps it and steps frames
 * to look at the state in between. Direct opens are checked on the stack of active screens, while
 * popups opened without the direct flag pass through a queue whose first caller also drains it.
 * Later tests fire scene signals, destroy views or make creation fail, then check that the cache,
 * stack and queue recover.
 */
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ScreenFixture, OpeningCreatesOnePresenterAndViewUnderTheShowLayer) {
    // Both requests start before either is run to its end, so the second has to join the creation
    // already under way. Two separate creations would give different presenters and a viewsBuilt
    // of 2.
    auto first = manager->OpenScreen<HomePresenter>();
    auto second = manager->OpenScreen<HomePresenter>();
    auto a = run(std::move(first));
    auto b = run(std::move(second));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(viewsBuilt, 1);
    EXPECT_EQ(a->View()->gameObject().parent(), &show);
    EXPECT_EQ(a->GetScreenStatus(), ScreenStatus::Opened);
    EXPECT_FLOAT_EQ(a->View()->Alpha(), 1.0f);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), a);
    EXPECT_EQ(shown, Strings{"HomeView"});
}

TEST_F(ScreenFixture, BindDataRunsOnEveryOpen) {
    auto home = open<HomePresenter>();
    open<HomePresenter>(); // already current: bind only
    EXPECT_EQ(home->binds, 2);
    EXPECT_EQ(shown, Strings{"HomeView"});

    auto shop = open<ShopPresenter>(); // a screen over a screen hides it
    EXPECT_EQ(home->GetScreenStatus(), ScreenStatus::Hide);
    EXPECT_FLOAT_EQ(home->View()->Alpha(), 0.0f);
    run(manager->CloseCurrentScreen()); // the hidden screen comes back with a fresh bind
    EXPECT_EQ(home->binds, 3);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), home);
    // Closing doesn't destroy the view. It is parked under the closed layer, which is how the
    // tests below recognise a closed screen.
    EXPECT_EQ(shop->View()->gameObject().parent(), &closed);

    auto alert = open<AlertPresenter>(true, true); // a popup hides nothing
    EXPECT_EQ(home->GetScreenStatus(), ScreenStatus::Opened);
    open<HomePresenter>(); // still open under the popup: bind only, the popup stays current
    EXPECT_EQ(home->binds, 4);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), alert);
    run(alert->CloseViewAsync()); // closing the popup makes the screen current without a bind
    EXPECT_EQ(home->binds, 4);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), home);

    // The model travels with the open and stays with the presenter after the close, which the
    // reopen without a model relies on.
    auto stats = run(manager->OpenScreen<StatsPresenter>(std::make_shared<StatsModel>(StatsModel{7}), true));
    run(manager->CloseCurrentScreen());
    run(manager->OpenScreen<StatsPresenter>(true)); // no model: the stored one binds again
    // One bind came with the model and one from the reopen, which makes 2. Reading 7 coins after
    // the second bind shows that the stored model was used and not an empty one.
    EXPECT_EQ(stats->binds, 2);
    EXPECT_EQ(stats->lastCoins, 7);
    // Opens that merely bind add no entry, and neither does closing the alert, because home was
    // never hidden behind it. The second and third "HomeView" come from closing the shop and the
    // stats screen, which had hidden home.
    EXPECT_EQ(shown, (Strings{"HomeView", "ShopView", "HomeView", "AlertView", "StatsView", "HomeView", "StatsView"}));
}

// One way of opening a screen, with the time scale expected once it is open and again once it is
// closed. Both are measured from a starting scale of 0.5.
struct TimeScaleCase {
    const char* name;
    std::function<engine::Task<void>(IScreenManager&)> open;
    float afterOpen;
    float afterClose;
};

// Waits for an open and discards the presenter, so that opens of different presenter types all fit
// the Task<void> signature in the case table. The task is taken by value because it has to live in
// this coroutine's frame until the await ends.
template <typename T>
engine::Task<void> drop(engine::Task<std::shared_ptr<T>> t) {
    co_await t;
}

class TimeScale : public ScreenFixture, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScale, AfterOpenAndClose) {
    const auto& c = GetParam();
    engine.setTimeScale(0.5f); // so "untouched" shows
    run(c.open(*manager));
    EXPECT_FLOAT_EQ(engine.timeScale(), c.afterOpen) << "after open";
    run(manager->CloseCurrentScreen());
    EXPECT_FLOAT_EQ(engine.timeScale(), c.afterClose) << "after close";
}

// Has to be defined before its callers, since a deduced return type must be known where the
// function is used.
auto model() {
    return std::make_shared<StatsModel>();
}

// Screens without a model leave the scale at 0.5 throughout. Opening with a model, or as a popup,
// writes the scale: 0 normally, 1 when the ignore flag is set. Closing a popup writes 1, so
// "popup_direct" goes 0.5, 0, 1. Closing a model screen writes nothing, so "model_screen" is still
// at 0 after its close. The ignore flag thus means "run at 1" for these rows, not "keep the
// current scale".
const TimeScaleCase kTimeScaleCases[] = {
    {"screen", [](IScreenManager& m) { return drop(m.OpenScreen<HomePresenter>()); }, 0.5f, 0.5f},
    {"screen_ignoring", [](IScreenManager& m) { return drop(m.OpenScreen<HomePresenter>(true)); }, 0.5f, 0.5f},
    {"model_screen", [](IScreenManager& m) { return drop(m.OpenScreen<StatsPresenter>(model())); }, 0.0f, 0.0f},
    {"model_screen_ignoring", [](IScreenManager& m) { return drop(m.OpenScreen<StatsPresenter>(model(), true)); }, 1.0f,
     1.0f},
    {"popup_direct", [](IScreenManager& m) { return drop(m.OpenScreen<AlertPresenter>(false, true)); }, 0.0f, 1.0f},
    {"popup_direct_ignoring", [](IScreenManager& m) { return drop(m.OpenScreen<AlertPresenter>(true, true)); }, 1.0f,
     1.0f},
    {"model_popup_direct", [](IScreenManager& m) { return drop(m.OpenScreen<RewardPresenter>(model(), false, true)); },
     0.0f, 1.0f},
    {"overlay_popup_ignoring", [](IScreenManager& m) { return drop(m.OpenScreen<BubblePresenter>(true, true)); }, 1.0f,
     1.0f},
};

// The generated names become part of the test names, so each row's name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryOpen, TimeScale, ::testing::ValuesIn(kTimeScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFixture, QueuedPopupStopsTimeWhenItOpensAndTheCloseRestartsIt) {
    // Without the direct flag the popup goes through the queue. This caller finds the queue idle,
    // so its task becomes the drain and lasts until the popup has closed.
    auto caller = manager->OpenScreen<AlertPresenter>();
    frames(30);
    ASSERT_FALSE(caller.isCompleted()); // the drain waits for the popup to close
    EXPECT_TRUE(manager->IsPopupOpenFlag());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    run(manager->CloseCurrentScreen());
    auto p = run(std::move(caller));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f); // not stopped again after the popup has gone
    EXPECT_EQ(p->GetScreenStatus(), ScreenStatus::Closed);
}

TEST_F(ScreenFixture, OverlayPopupGoesUnderTheOverlayLayerAndBackToClosed) {
    auto bubble = open<BubblePresenter>(true, true);
    EXPECT_EQ(bubble->View()->gameObject().parent(), &overlay);
    run(bubble->CloseViewAsync());
    EXPECT_EQ(bubble->View()->gameObject().parent(), &closed);
}

TEST_F(ScreenFixture, QueuedPopupsShowOneAtATimeInOrder) {
    auto first = manager->OpenScreen<AlertPresenter>(true);
    frames(30); // the first has finished opening
    auto second = manager->OpenScreen<RewardPresenter>(model(), true);
    auto third = manager->OpenScreen<BubblePresenter>(true);
    EXPECT_TRUE(second.isCompleted()); // a queued caller does not wait
    EXPECT_TRUE(third.isCompleted());
    // Three popups were requested, but the first has already left the queue to be shown, which
    // leaves two waiting.
    EXPECT_EQ(manager->QueuedPopupCount(), 2u);
    EXPECT_EQ(shown, Strings{"AlertView"});

    run(manager->CloseCurrentScreen());
    // Two frames are enough for the drain to see the closed popup and start the next one. The 30
    // frames further down let that popup finish opening before it is closed in turn.
    frames(2);
    EXPECT_EQ(shown, (Strings{"AlertView", "RewardView"}));
    EXPECT_FALSE(first.isCompleted());
    frames(30);
    run(manager->CloseCurrentScreen());
    frames(30);
    EXPECT_EQ(shown, (Strings{"AlertView", "RewardView", "BubbleView"}));
    EXPECT_FALSE(first.isCompleted());
    run(manager->CloseCurrentScreen());
    run(std::move(first)); // the drain's starter completes after the last queued popup closed
    EXPECT_EQ(manager->QueuedPopupCount(), 0u);
}

TEST_F(ScreenFixture, TwoQueuedOpensInOneFrameShowTogether) {
    // The strict order in the test above holds for requests made after the first popup has opened.
    // Here no frame runs between the two requests, and both views show without a close in between.
    auto a = manager->OpenScreen<AlertPresenter>(true);
    auto b = manager->OpenScreen<RewardPresenter>(model(), true);
    frames(30);
    EXPECT_EQ(shown, (Strings{"AlertView", "RewardView"}));
}

TEST_F(ScreenFixture, ClosingAnyPopupReleasesTheQueue) {
    auto queued = manager->OpenScreen<AlertPresenter>(true);
    frames(30);
    // The direct popup opens over the queued one, and both share a single "popup open" flag.
    // Closing either clears it, so the drain goes on although the alert itself was not closed.
    auto direct = open<BubblePresenter>(true, true);
    run(direct->CloseViewAsync());
    EXPECT_FALSE(manager->IsPopupOpenFlag());
    run(std::move(queued)); // the drain sees the flag clear and ends with an empty queue
}

TEST_F(ScreenFixture, ClosePreviousClosesTheScreenBelow) {
    auto home = open<HomePresenter>();
    // GetScreen creates and caches the presenter without opening it, which leaves room to set the
    // close-previous option before the open reads it.
    auto shopTask = manager->GetScreen<ShopPresenter>();
    auto shop = run(std::move(shopTask));
    shop->SetIsClosePrevious(true);
    // The presenter is opened directly, not through the manager, yet it still has to end up on the
    // manager's stack. The frames that follow let the close of the screen below finish.
    run(shop->OpenViewAsync());
    frames(30);
    EXPECT_EQ(home->GetScreenStatus(), ScreenStatus::Closed);
    EXPECT_EQ(manager->ActiveScreens(), (std::vector<std::shared_ptr<IScreenPresenter>>{shop}));
    EXPECT_EQ(home->View()->gameObject().parent(), &closed);
}

TEST_F(ScreenFixture, CloseNotOnTopOnlyLeavesTheStack) {
    auto home = open<HomePresenter>();
    auto alert = open<AlertPresenter>(true, true);
    // Home lies under the alert when it closes. It must leave the stack without disturbing the
    // current screen, so the alert stays current and one entry remains.
    run(home->CloseViewAsync());
    EXPECT_EQ(manager->CurrentActiveScreen().value(), alert);
    EXPECT_EQ(manager->ActiveScreens().size(), 1u);
    run(manager->CloseCurrentScreen());
    run(manager->CloseCurrentScreen()); // empty: nothing happens
    EXPECT_TRUE(manager->ActiveScreens().empty());
}

TEST_F(ScreenFixture, CloseAllScreenAsyncClosesEveryScreen) {
    auto home = open<HomePresenter>();
    // Opened with the ignore flag off, so time stands at 0 before everything is closed. The scale
    // of 1 at the end therefore comes from the close.
    auto alert = open<AlertPresenter>(false, true);
    run(manager->CloseAllScreenAsync());
    EXPECT_EQ(home->GetScreenStatus(), ScreenStatus::Closed);
    EXPECT_EQ(alert->GetScreenStatus(), ScreenStatus::Closed);
    EXPECT_EQ(manager->CurrentActiveScreen().value(), nullptr);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_FALSE(manager->IsAnyPopupOpen());
}

TEST_F(ScreenFixture, ScreenIdsUseTheSceneNameOfTheirCreation) {
    auto before = open<HomePresenter>();
    EXPECT_EQ(before->ScreenId(), "/HomeView");
    // An id is the scene name, a slash and the view name, fixed when the presenter is created. The
    // signal is needed as well as the new name: it empties the cache, so the next open creates a
    // new presenter instead of returning the old one with its old id.
    SceneDirector::CurrentSceneName = "1.MainScene";
    bus->Fire(StartLoadingNewSceneSignal{});
    auto after = open<HomePresenter>();
    EXPECT_EQ(after->ScreenId(), "1.MainScene/HomeView");
    EXPECT_EQ(before->ScreenId(), "/HomeView");
}

TEST_F(ScreenFixture, SceneSwitchDropsTheCacheAndDisposesOnlyOpenedPresenters) {
    auto home = open<HomePresenter>();
    auto shop = open<ShopPresenter>();
    run(manager->CloseCurrentScreen()); // shop closed (dispose 1), home open again
    // Taken as a baseline just before the signal, so that the check counts disposals caused by the
    // scene switch alone, whatever the earlier hide and reopen added.
    const int homeDisposes = home->disposes;
    bus->Fire(StartLoadingNewSceneSignal{});
    EXPECT_EQ(home->disposes, homeDisposes + 1);
    // The shop was disposed by its own close and must not be disposed again by the switch,
    // although it was still cached.
    EXPECT_EQ(shop->disposes, 1);
    EXPECT_EQ(manager->CachedPresenterCount(), 0u);
    EXPECT_TRUE(manager->ActiveScreens().empty());
    EXPECT_EQ(manager->CurrentActiveScreen().value(), nullptr);
    auto again = open<HomePresenter>();
    EXPECT_NE(again, home);
    // Home, shop and the second home: the switch forgot the first home, so its view isn't reused.
    EXPECT_EQ(viewsBuilt, 3);
}

// A presenter may hold the manager that holds it; when the scope goes, the manager lets go of every presenter,
// or the two keep each other (and the whole scope) alive.
TEST_F(ScreenFixture, DisposingTheManagerReleasesItsPresenters) {
    // Only weak pointers are kept here. A strong one in the test would keep the presenters alive
    // and hide whether the manager had let go of them.
    std::weak_ptr<HomePresenter> home = open<HomePresenter>();
    std::weak_ptr<ShopPresenter> shop = open<ShopPresenter>();
    ASSERT_FALSE(home.expired());
    manager->Dispose();
    EXPECT_EQ(manager->CachedPresenterCount(), 0u);
    EXPECT_TRUE(manager->ActiveScreens().empty());
    EXPECT_EQ(manager->CurrentActiveScreen().value(), nullptr);
    EXPECT_TRUE(home.expired());
    EXPECT_TRUE(shop.expired());
}

TEST_F(ScreenFixture, SceneSwitchReleasesAHangingQueue) {
    auto starter = manager->OpenScreen<AlertPresenter>(true);
    frames(30);
    auto queued = manager->OpenScreen<RewardPresenter>(model(), true);
    // The drain is suspended on the open alert at this point. Clearing both the queue and the flag
    // lets it wake, find nothing left and complete, so the reward popup is never shown.
    bus->Fire(StartLoadingNewSceneSignal{});
    EXPECT_EQ(manager->QueuedPopupCount(), 0u);
    EXPECT_FALSE(manager->IsPopupOpenFlag());
    run(std::move(starter));
    EXPECT_EQ(shown, Strings{"AlertView"});
}

TEST_F(ScreenFixture, DestroyedQueuedPopupReleasesTheQueue) {
    auto starter = manager->OpenScreen<AlertPresenter>(true);
    frames(30);
    auto alert = run(manager->GetScreen<AlertPresenter>());
    auto next = manager->OpenScreen<BubblePresenter>(true);
    // The popup's object goes without a close, so nobody will ever close this alert. The manager
    // has to treat the destruction as the end of the popup, or the queued bubble would wait
    // forever.
    engine.destroy(alert->View()->gameObject());
    frames(40);
    EXPECT_EQ(shown, (Strings{"AlertView", "BubbleView"}));
}

TEST_F(ScreenFixture, FailedCreationIsRetriedByTheNextRequest) {
    auto fresh = std::make_shared<ViewTemplateRegistry>();
    // Registering a name again replaces its template. The shop first gets one that throws and
    // later a working one under the same name.
    templates->Register(
        "ShopView", [](engine::GameObject&) -> engine::GameObject& { throw std::runtime_error("template failed"); });
    // The exception raised while building the view reaches the caller through the task. If the
    // failed creation stayed cached, the next open would fail again even with the working template
    // in place.
    EXPECT_THROW(run(manager->OpenScreen<ShopPresenter>()), std::runtime_error);
    addTemplate<ShopView>("ShopView");
    auto shop = open<ShopPresenter>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->GetScreenStatus(), ScreenStatus::Opened);
}

TEST_F(ScreenFixture, StaleDestroySignalDoesNotEvictTheNewerPresenter) {
    auto old = open<HomePresenter>();
    bus->Fire(StartLoadingNewSceneSignal{});
    auto fresh = open<HomePresenter>();
    // By now the cache holds a newer presenter of the same type. The destroy notice must be
    // matched against the presenter it came from, because matching by type would evict the newer
    // one and the next open would build a third view.
    engine.destroy(old->View()->gameObject()); // the old scene's view goes late
    frames(2);
    auto again = open<HomePresenter>();
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(viewsBuilt, 2);
}

TEST_F(ScreenFixture, DestroyViewForgetsThePresenterWithoutACloseSignal) {
    auto home = open<HomePresenter>();
    int closes = 0;
    struct CloseCounter {
        int* count;
        void OnClose(const ScreenCloseSignal&) { ++*count; }
    } counter{&closes};
    bus->Subscribe<&CloseCounter::OnClose>(&counter);
    home->DestroyView();
    // The repeat must do nothing: disposes stays at 1.
    home->DestroyView();
    EXPECT_EQ(home->disposes, 1);
    frames(1);
    EXPECT_EQ(manager->CachedPresenterCount(), 0u);
    EXPECT_TRUE(manager->ActiveScreens().empty());
    EXPECT_EQ(closes, 0);
    // The bus was given a pointer to a local object, so the subscription has to end before the
    // test returns.
    bus->Unsubscribe<&CloseCounter::OnClose>(&counter);
}

TEST_F(ScreenFixture, ManualInitUsesThePlacedViewAndSkipsAMissingOne) {
    // Created by the container and not by the manager, so the manager first learns of it through
    // the signal.
    auto presenter = app->Instantiate<HomePresenter>();
    bus->Fire(ManualInitScreenSignal{presenter, true});
    EXPECT_EQ(log->lines, Strings{"error The HomeView object may be not instantiated in the RootUICanvas!!!"});
    EXPECT_EQ(manager->CachedPresenterCount(), 0u); // not cached without a view

    // The manager looks for an object carrying the view's name in the UI, so the name must match
    // exactly. With this object in place the same signal succeeds where it failed before.
    engine::GameObject& placed = engine.createObject("HomeView", &show);
    placed.addComponent<engine::RectTransform>();
    placed.addComponent<HomeView>();
    bus->Fire(ManualInitScreenSignal{presenter, true});
    EXPECT_EQ(presenter->View(), placed.getComponent<HomeView>());
    // The signal's second argument asks for the data to be bound as well. Binding doesn't open the
    // screen, which is why the stack stays empty.
    EXPECT_EQ(presenter->binds, 1);
    EXPECT_TRUE(manager->ActiveScreens().empty());
    auto other = app->Instantiate<HomePresenter>();
    bus->Fire(ManualInitScreenSignal{other, false}); // a second one is ignored
    EXPECT_EQ(open<HomePresenter>(), presenter);
    EXPECT_EQ(viewsBuilt, 0);
}

TEST_F(ScreenFixture, MissingModelWarnsAndOpensWithoutBinding) {
    auto stats = open<StatsPresenter>(true);
    // No model was ever passed, so there is no stored one to fall back on. The bind is skipped,
    // but the open itself goes through.
    EXPECT_EQ(stats->binds, 0);
    EXPECT_EQ(log->lines, Strings{"warning StatsPresenter don't have Model!!!"});
}

TEST_F(ScreenFixture, PopupHideFiresHiddenAndIgnoresASecondHide) {
    auto alert = open<AlertPresenter>(true, true);
    int hidden = 0;
    struct HiddenCounter {
        int* count;
        void OnHidden(const PopupHiddenSignal&) { ++*count; }
    } counter{&hidden};
    bus->Subscribe<&HiddenCounter::OnHidden>(&counter);
    alert->HideView();
    // The second call finds the popup already hidden. Both the signal and the disposal must stay
    // at one.
    alert->HideView();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(alert->disposes, 1);
    bus->Unsubscribe<&HiddenCounter::OnHidden>(&counter);
}

} // namespace
} // namespace framework::testing
