/*
 * Drives MinimizeAppService directly, with a fake preference store and a clock set by hand, so
 * that times and flushes can be checked exactly. A pause or quit first sends its signal and then
 * flushes the user data; a resume sends its signal and then the seconds spent away. The handlers
 * note the flush count at the moment they run, which makes this order visible. A relaunch then
 * reads only what had been flushed.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/app/minimize_app_service.h"
#include "framework/di/keelwork.h"
#include "framework/fake_preference_store.h"
#include "framework/userdata/test_local_data.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using testing::FakePreferenceStore;
using testing::GameProgress;
using testing::Tutorial;

// One run of the application over a preference store, with a hand-moved clock.
struct AppRun {
    // The service gets a clock that reads now on every call, so a test moves time by assigning the
    // field. The factory captures this, so an AppRun must stay where it was built.
    explicit AppRun(std::shared_ptr<FakePreferenceStore> store) {
        app = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
            b.RegisterInstance<engine::PreferenceStore>(store);
            RegisterKeelwork(b, root.transform());
            b.Register<MinimizeAppService>(di::Lifetime::Singleton, [this](di::Scope&) {
                 return std::make_shared<MinimizeAppService>([this] { return now; });
             }).AsSelf();
        });
        app->Start();
    }
    // Members are destroyed in reverse order, so app goes first, while the clock value and the
    // engine its services may use still exist. Keep app last.
    double now = 1000.0;
    engine::Engine engine;
    engine::GameObject& root = engine.createObject("Keelwork");
    std::shared_ptr<di::Scope> app;
};

// Adding the flush count to an entry shows whether the signal came before or after the save.
struct Watcher {
    std::vector<std::string>* journal;
    std::shared_ptr<FakePreferenceStore> store;
    void OnPause(const ApplicationPauseSignal& s) {
        journal->push_back(std::string("pause ") + (s.PauseStatus ? "true" : "false") + " flushes " +
                           std::to_string(store->flushes));
    }
    void OnBack(const UpdateTimeAfterFocusSignal& s) { journal->push_back("away " + std::to_string(s.MinimizeTime)); }
    void OnQuit() { journal->push_back("quit flushes " + std::to_string(store->flushes)); }
};

TEST(MinimizeAppService, PauseResumeQuitAndRelaunchReadsBackExactlyWhatWasSaved) {
    auto store = std::make_shared<FakePreferenceStore>();
    std::vector<std::string> journal;
    {
        AppRun run(store);
        auto data = run.app->Resolve<IHandleUserDataServices>();
        auto progress = data->Load<GameProgress>();
        auto tutorial = data->Load<Tutorial>();
        auto bus = run.app->Resolve<SignalBus>();
        Watcher watcher{&journal, store};
        bus->Subscribe<&Watcher::OnPause>(&watcher);
        bus->Subscribe<&Watcher::OnBack>(&watcher);
        bus->Subscribe<ApplicationQuitSignal, &Watcher::OnQuit>(&watcher);
        auto service = run.app->Resolve<MinimizeAppService>();

        progress->Coins = 321;
        run.now = 1010.0;
        // The handler sees 0 flushes and the count is 1 on return, so listeners can still change
        // data that this pause will save.
        service->OnApplicationPause(true);
        EXPECT_EQ(store->flushes, 1);
        run.now = 1012.5;
        // The resume adds no flush. Time away is 1012.5 - 1010.0 = 2.5 seconds.
        service->OnApplicationPause(false);

        progress->Name = "whiskers";
        tutorial->Completed = true;
        // Both changes above were made after the last flush, so this call has to save them. Its
        // signal still sees one flush, and the second follows.
        service->OnApplicationQuit();
        EXPECT_EQ(store->flushes, 2);
        bus->LateDispose();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"pause true flushes 0", "pause false flushes 1", "away 2.500000",
                                                 "quit flushes 1"}));

    // Relaunch over what reached the disk.
    auto relaunched = std::make_shared<FakePreferenceStore>();
    // Copies the flushed values only, so anything written to the first store but never flushed is
    // lost, as it would be when a process ends.
    relaunched->values = store->flushed;
    AppRun second(relaunched);
    auto data = second.app->Resolve<IHandleUserDataServices>();
    auto progress = data->Load<GameProgress>();
    auto tutorial = data->Load<Tutorial>();
    EXPECT_EQ(progress->Coins, 321);
    EXPECT_EQ(progress->Name, "whiskers");
    EXPECT_FALSE(progress->initialised);
    EXPECT_TRUE(tutorial->Completed);
    EXPECT_EQ(tutorial->Step, 1);
}

TEST(MinimizeAppService, SecondsAwayAreNeverNegativeAndCountFromCreationBeforeAnyPause) {
    auto store = std::make_shared<FakePreferenceStore>();
    AppRun run(store);
    std::vector<std::string> journal;
    Watcher watcher{&journal, store};
    auto bus = run.app->Resolve<SignalBus>();
    bus->Subscribe<&Watcher::OnBack>(&watcher);
    // Resolved while now is still 1000.0, the time from which the first absence is counted.
    auto service = run.app->Resolve<MinimizeAppService>();
    run.now = 1003.0;
    // No pause has happened yet, so the absence runs from creation: 1003 - 1000 = 3.
    service->OnApplicationPause(false);
    service->OnApplicationPause(true);
    // The clock moves back behind the pause at 1003. The difference would be -13 and is reported
    // as 0.
    run.now = 990.0;
    service->OnApplicationPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"away 3.000000", "away 0.000000"}));
    bus->LateDispose();
}

} // namespace
} // namespace framework
