/*
 * Launches the whole application on a real engine with a preference file on disk, then pauses,
 * quits and launches it again. Pausing or quitting the engine sends signals over the bus and saves
 * the loaded user data to the file, which is the only thing the second launch shares with the
 * first. A further test checks which objects live under the framework root and stay there across a
 * scene load.
 */
#include "engine/core/engine.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preference_store.h"
#include "engine/scene/game_object.h"
#include "framework/app/fps.h"
#include "framework/app/minimize_app_service.h"
#include "framework/di/keelwork.h"
#include "framework/test_scope.h"
#include "framework/userdata/test_local_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework {
namespace {

using ::testing::ElementsAre;
using testing::GameProgress;
using testing::TestAppScope;
using testing::Tutorial;

// One launch of the application: an engine, the framework root kept across loads, and the application scope
// over a preference file in the data folder.
struct Launch {
    // The store is captured by value, so the registration keeps it alive after the constructor
    // returns. The closing step runs the first frame before a test looks at anything, and the
    // overlay hides itself in that frame.
    explicit Launch(const std::filesystem::path& dataFolder) {
        auto& root = engine.createObject("Keelwork");
        engine.scenes().dontDestroyOnLoad(root);
        auto store = std::make_shared<engine::FilePreferenceStore>(dataFolder / "prefs.json");
        scope = &root.addComponent<TestAppScope>([store, &root](di::ContainerBuilder& b) {
            b.RegisterInstance<engine::PreferenceStore>(store);
            RegisterKeelwork(b, root.transform());
        });
        engine.step();
    }
    di::Scope& app() const { return scope->Container(); }

    engine::Engine engine;
    // Points at a component on an object created by the engine above, so it is not owned here and
    // is valid only as long as that object.
    TestAppScope* scope = nullptr;
};

// Writes each signal down as a word, so one comparison checks both which signals came and in what
// order.
struct Watcher {
    std::vector<std::string> journal;
    void OnPause(const ApplicationPauseSignal& s) { journal.push_back(s.PauseStatus ? "pause" : "resume"); }
    void OnBack(const UpdateTimeAfterFocusSignal& s) {
        // The time away is not fixed in these tests, so only its sign is recorded.
        journal.push_back(s.MinimizeTime >= 0.0 ? "away" : "negative time away");
    }
    void OnQuit() { journal.push_back("quit"); }
};

TEST(ApplicationCycle, PauseQuitAndRelaunchThroughTheEngineReadBackExactlyWhatWasSaved) {
    engine::TemporaryFolder folder;
    {
        // The inner block destroys the first launch before the second begins, so nothing can be
        // carried over in memory.
        Launch first(folder.path());
        auto data = first.app().Resolve<IHandleUserDataServices>();
        auto progress = data->Load<GameProgress>();
        auto tutorial = data->Load<Tutorial>();
        auto bus = first.app().Resolve<SignalBus>();
        Watcher watcher;
        bus->Subscribe<&Watcher::OnPause>(&watcher);
        bus->Subscribe<&Watcher::OnBack>(&watcher);
        bus->Subscribe<ApplicationQuitSignal, &Watcher::OnQuit>(&watcher);

        progress->Coins = 321;
        progress->Levels = {1, 2, 5};
        first.engine.setPaused(true);
        // What went to the background is on disk already.
        engine::FilePreferenceStore onDisk(folder.path() / "prefs.json");
        // This store was built separately from the file, so it sees what was written to disk and
        // not the values held by the running application.
        EXPECT_TRUE(onDisk.hasKey("LD-GameProgress"));

        first.engine.setPaused(false);
        // These changes come after the pause has saved, so only the save on quitting can carry
        // them to the next launch.
        progress->Name = "whiskers";
        tutorial->Completed = true;
        first.engine.quit();
        EXPECT_THAT(watcher.journal, ElementsAre("pause", "resume", "away", "quit"));
    }

    Launch second(folder.path());
    auto data = second.app().Resolve<IHandleUserDataServices>();
    auto progress = data->Load<GameProgress>();
    auto tutorial = data->Load<Tutorial>();
    EXPECT_EQ(progress->Coins, 321);
    EXPECT_EQ(progress->Name, "whiskers");
    EXPECT_EQ(progress->Levels, (std::vector<int>{1, 2, 5}));
    EXPECT_TRUE(tutorial->Completed);
    // Nothing here assigns Step, so the 1 comes from the data's own starting value and has to
    // survive next to the changed field.
    EXPECT_EQ(tutorial->Step, 1);
}

TEST(ApplicationCycle, TheApplicationServicesAndTheHiddenFrameTimeOverlayLiveUnderTheFrameworkRoot) {
    engine::TemporaryFolder folder;
    Launch launch(folder.path());
    auto& root = launch.scope->gameObject();
    ASSERT_NE(root.findChild("MinimizeAppService"), nullptr);
    engine::GameObject* overlay = root.findChild("Fps");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf()); // hidden on its first frame
    // The container must hand out the component already on the overlay, not a second Fps.
    EXPECT_EQ(launch.app().Resolve<Fps>().get(), overlay->getComponent<Fps>());

    // Kept across a single-mode load.
    launch.engine.scenes().registerScene("Other", [](engine::Scene&) {});
    launch.engine.scenes().loadScene("Other");
    EXPECT_NE(root.findChild("Fps"), nullptr);
}

} // namespace
} // namespace framework
