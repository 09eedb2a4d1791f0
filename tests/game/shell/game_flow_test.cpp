#include "engine/core/application.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard_mouse.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/fake_preference_store.h"
#include "framework/ui/screen_manager.h"
#include "game/shell/internet/ui_popup_reconnect.h"
#include "game/shell/loading/loading_screen.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/shell/screens/game_result_screens.h"
#include "game/ui/home/home_screen.h"
#include "sdk/core/kit_environment.h"
#include "services/consent/sim_consent_client.h"
#include "tests/game/tutorial_start_probe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace game {
namespace {

using framework::testing::FakePreferenceStore;

// One launch of the whole game on a stepped headless engine over a shared preference store.
struct Launch {
    explicit Launch(std::shared_ptr<FakePreferenceStore> store, const std::filesystem::path& data,
                    const std::function<void(GameOptions&)>& adjust = {}) {
        GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data;
        options.store = std::move(store);
        if (adjust) {
            adjust(options);
        }
        composition.emplace(engine, options);
        composition->Start();
    }

    // Steps frames until the condition holds; the tables are read by worker threads, so a frame may also wait a
    // little real time while the loading scene is up.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            step();
            if (engine.scenes().getSceneByName("0.LoadingScene")) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
        return done();
    }

    void step() {
        engine.step();
        scenes.push_back(engine.scenes().activeScene().name());
        if (auto* view = engine.scenes().findObjectOfType<LoadingScreenView>()) {
            targets.push_back(view->Progress);
            shown.push_back(view->visibleProgress);
        }
    }

    bool logged(const std::string& line) const { return indexOf(line) >= 0; }
    long indexOf(const std::string& line) const {
        const auto entries = log.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].message == line) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    std::vector<std::string> sceneOrder() const {
        std::vector<std::string> order;
        for (const auto& name : scenes) {
            if (order.empty() || order.back() != name) {
                order.push_back(name);
            }
        }
        return order;
    }

    engine::LogCapture log;
    engine::Engine engine;
    std::optional<GameComposition> composition;
    std::vector<std::string> scenes;
    std::vector<float> targets;
    std::vector<float> shown;
};

bool homeShown(engine::Engine& engine) {
    auto* home = engine.scenes().findObjectOfType<HomeScreenView>();
    return home && home->Alpha() >= 1.0f;
}

TEST(GameFlow, BootsToTheHomeScreenPlaysIntoTheWorldAndSavesEveryDocument) {
    engine::TemporaryFolder data("rr-flow");
    auto store = std::make_shared<FakePreferenceStore>();
    {
        Launch run(store, data.path());
        ASSERT_TRUE(run.stepUntil([&] { return homeShown(run.engine); }));
        EXPECT_EQ(run.sceneOrder(), (std::vector<std::string>{"Splash", "0.LoadingScene", "1.MainScene"}));
        EXPECT_EQ(engine::Application::of(run.engine).targetFrameRate, 60);

        // The bar: a target that never goes back, at most five sixths from the jobs, then full before the main
        // scene comes.
        ASSERT_FALSE(run.targets.empty());
        EXPECT_TRUE(std::is_sorted(run.targets.begin(), run.targets.end()));
        EXPECT_TRUE(std::is_sorted(run.shown.begin(), run.shown.end()));
        const auto firstStep = std::find_if(run.targets.begin(), run.targets.end(), [](float t) { return t > 0.0f; });
        ASSERT_NE(firstStep, run.targets.end());
        // The download signal is complete at once: its quarter is there by the first frame that moves the bar
        // (worker timing may already have added more).
        EXPECT_GE(*firstStep, 0.25f - 1e-6f);
        std::vector<float> beforeFull;
        std::copy_if(run.targets.begin(), run.targets.end(), std::back_inserter(beforeFull),
                     [](float t) { return t < 1.0f; });
        EXPECT_LE(beforeFull.back(), 5.0f / 6.0f + 1e-6f);
        // The last frame with the loading view: the bar is all but full, and the next frame shows the main scene.
        EXPECT_GE(run.shown.back(), 0.998f);

        // Scope order: the state machine's first transition comes during the main scope's build, before the
        // main services initialise, in registration order.
        const std::vector<std::string> order{"Enter ChooseModeState State!!!",
                                             "Check AdServices Initialize: True",
                                             "OutlineMeshMeshServices initialized",
                                             "AchievementHandleService initialized",
                                             "LocalDayService initialized",
                                             "AudioControllerService initialized",
                                             "QuestService initialized"};
        long last = -1;
        for (const auto& line : order) {
            const long at = run.indexOf(line);
            EXPECT_GT(at, last) << line;
            last = at;
        }
        EXPECT_TRUE(run.logged("[Orvyn3rdLib]==> LogEvent open_app <=="));
        EXPECT_LT(run.indexOf("Do init all SDK, analytics here"), run.indexOf("Game Loading Time: 0ms"));

        Autoplay player(run.engine);
        testing::TutorialStartProbe tutorial(run.engine);
        ASSERT_TRUE(run.stepUntil([&] { return tutorial.started(); }, 1200));
        EXPECT_EQ(tutorial.ids, std::vector<std::int32_t>{1});
        EXPECT_TRUE(player.Pressed());
        EXPECT_LT(run.indexOf("Enter GamePlayState State!!!"), run.indexOf("TutorialService initialized"));
        EXPECT_TRUE(run.logged("Play cut-scene Cutscene_01"));
        EXPECT_TRUE(run.logged("[Orvyn3rdLib]==> LogEvent tut_open_cutscene <=="));
        EXPECT_NE(run.engine.scenes().getSceneByName("Env"), nullptr);
        run.engine.runSeconds(4.0); // the cut-scene ends
        EXPECT_TRUE(run.logged("[Orvyn3rdLib]==> LogEvent tut_end_cutscene <=="));
        run.composition->Quit();
        EXPECT_TRUE(run.logged("<color=#00FF00>Saved all data</color>"));
    }
    for (const char* key :
         {"LD-SoundSetting", "LD-BlueprintInfoData", "LD-PelmoraUserSettingData", "LD-PelmoraGameSessionData",
          "LD-GameData", "LD-UserLocalData", "LD-TutorialData", "LD-ListAchievementData", "LD-ListMiniGameData",
          "LD-ListQuestData", "LD-ListWeaponData", "LD-LevelData"}) {
        EXPECT_TRUE(store->flushed.count(key)) << key;
    }
    const auto tutorial = std::get<std::string>(store->flushed.at("LD-TutorialData"));
    EXPECT_NE(tutorial.find(R"("IsIntroPlayed":true)"), std::string::npos) << tutorial;
    const auto user = std::get<std::string>(store->flushed.at("LD-UserLocalData"));
    EXPECT_NE(user.find(R"("IsFirstSession":true)"), std::string::npos) << user;

    // The second launch reads the saved state back: no intro, and one more open.
    Launch again(store, data.path());
    ASSERT_TRUE(again.stepUntil([&] { return homeShown(again.engine); }));
    Autoplay player(again.engine);
    testing::TutorialStartProbe secondPlay(again.engine);
    ASSERT_TRUE(again.stepUntil([&] { return secondPlay.started(); }, 1200));
    EXPECT_FALSE(again.logged("Play cut-scene Cutscene_01"));
    again.composition->Quit();
    const auto session = std::get<std::string>(store->flushed.at("LD-PelmoraGameSessionData"));
    EXPECT_NE(session.find(R"("OpenTime":2)"), std::string::npos) << session;
}

TEST(GameFlow, StartingOfflineBringsUpTheReconnectPopupOverTheHomeScreen) {
    engine::TemporaryFolder data("rr-offline");
    engine::LogCapture log;
    engine::Engine engine;
    GameOptions options;
    options.resourcesRoot = RR_SOURCE_DIR "/resources";
    options.dataFolder = data.path();
    options.store = std::make_shared<FakePreferenceStore>();
    options.offline = true;
    GameComposition game(engine, options);
    game.Start();
    bool opened = false;
    for (int i = 0; i < 3000 && !opened; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        opened = engine.scenes().findObjectOfType<UIPopupReconnect>() != nullptr;
    }
    EXPECT_TRUE(opened);
    engine.runFrames(120);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    auto* home = engine.scenes().findObjectOfType<HomeScreenView>();
    ASSERT_NE(home, nullptr);

    // The home screen opens after the popup, yet the popup is drawn over it and takes taps before it.
    auto* events = engine.scenes().findObjectOfType<EventSystem>();
    ASSERT_TRUE(events && events->ui());
    const engine::GameObject* reconnect =
        engine.scenes().findObjectOfType<UIPopupReconnect>()->gameObject().findChild("ReconnectButton");
    ASSERT_NE(reconnect, nullptr);
    // The play button waits for the mode cells, which pop in on game time: the settings button stands for it.
    ASSERT_TRUE(home->settingBtn);
    const auto items = events->ui()->drawList();
    const auto drawnAt = [&](const engine::GameObject& o) {
        return std::find_if(items.begin(), items.end(),
                            [&](const auto& item) { return &item.graphic->gameObject() == &o; });
    };
    ASSERT_NE(drawnAt(*reconnect), items.end());
    EXPECT_LT(drawnAt(home->settingBtn->gameObject()), drawnAt(*reconnect));
    // Nor can a button behind it be pressed through the popup.
    const engine::GameObject& play = home->settingBtn->gameObject();
    const engine::GameObject* hit =
        events->ui()->raycast(play.getComponent<engine::RectTransform>()->screenRect().center());
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, &play);
    EXPECT_NE(hit->parent(), &play);
}

bool winShown(engine::Engine& engine) {
    auto* win = engine.scenes().findObjectOfType<GameWinScreenView>();
    return win && win->Alpha() >= 1.0f;
}

TEST(GameFlow, EscapeClosesTheTopScreenOnlyOnceTheBackKeyIsSwitchedOn) {
    engine::TemporaryFolder data("rr-back");
    Launch run(std::make_shared<FakePreferenceStore>(), data.path());
    ASSERT_TRUE(run.stepUntil([&] { return homeShown(run.engine); }));
    auto* scope = run.engine.scenes().findObjectOfType<MainSceneInstaller>();
    ASSERT_NE(scope, nullptr);
    auto screens = scope->Container().Resolve<framework::IScreenManager>();
    {
        engine::Scheduler::Scope inFrame(run.engine.scheduler());
        screens->OpenScreen<GameWinScreenPresenter>().forget();
    }
    ASSERT_TRUE(run.stepUntil([&] { return winShown(run.engine); }, 300));
    const auto win = screens->CurrentActiveScreen().value();

    engine::ScriptedInput keys;
    engine::Connection feeding = engine::InputSystem::of(run.engine).addSource(keys);
    const std::string escape = engine::keyboardPath("escape");
    keys.tap(1, escape);
    run.engine.runFrames(10);
    EXPECT_FALSE(run.logged("Close last screen"));
    EXPECT_EQ(screens->CurrentActiveScreen().value(), win);

    auto manager = std::dynamic_pointer_cast<framework::ScreenManager>(screens);
    ASSERT_NE(manager, nullptr);
    manager->EnableBackToClose(true);
    keys.tap(keys.framesFed() + 1, escape);
    run.engine.runFrames(60);
    EXPECT_TRUE(run.logged("Close last screen"));
    EXPECT_FALSE(winShown(run.engine));
    EXPECT_NE(screens->CurrentActiveScreen().value(), win);
    EXPECT_TRUE(homeShown(run.engine));
}

services::SimConsentClient& consentClient() {
    auto consent = std::dynamic_pointer_cast<services::SimConsentClient>(sdk::KitEnvironment::current().consent);
    if (!consent) {
        throw std::logic_error("the game runs without the simulated consent client");
    }
    return *consent;
}

TEST(GameFlow, TheConsentFormAnswersFromTheOptionsWithoutWaitingForAPlayer) {
    struct Case {
        std::optional<bool> setting; // unset: the default options
        bool consent;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{true, true}, Case{false, false}}) {
        engine::TemporaryFolder data("rr-consent");
        Launch run(std::make_shared<FakePreferenceStore>(), data.path(), [&](GameOptions& options) {
            if (c.setting) {
                options.consentAnswer = *c.setting;
            }
        });
        ASSERT_TRUE(run.stepUntil([] { return consentClient().formsShown() == 1; }, 600));
        EXPECT_EQ(consentClient().recorded, std::optional<bool>(c.consent));
        EXPECT_EQ(consentClient().HasUserConsent(), c.consent);
        EXPECT_EQ(run.engine.scenes().findObject("SIM consent form"), nullptr);
        EXPECT_TRUE(run.stepUntil([&] { return homeShown(run.engine); }));
    }
}

TEST(GameFlow, WithoutAnAnswerTheConsentFormWaitsOnScreenForThePlayer) {
    engine::TemporaryFolder data("rr-consent-form");
    Launch run(std::make_shared<FakePreferenceStore>(), data.path(),
               [](GameOptions& options) { options.consentAnswer.reset(); });
    ASSERT_TRUE(run.stepUntil([] { return consentClient().formsShown() == 1; }, 600));
    run.engine.runFrames(30);
    EXPECT_EQ(consentClient().recorded, std::nullopt);
    engine::GameObject* form = run.engine.scenes().findObject("SIM consent form");
    ASSERT_NE(form, nullptr);
    engine::GameObject* agree = form->findChild("Panel/Buttons/Consent");
    ASSERT_NE(agree, nullptr);
    agree->getComponent<engine::Button>()->press();
    EXPECT_EQ(consentClient().recorded, std::optional<bool>(true));
    EXPECT_EQ(consentClient().GetConsentStatus(), services::ConsentStatus::Obtained);
}

TEST(GameFlow, AnAnsweredConsentIsNotAskedAgainAtTheNextLaunch) {
    engine::TemporaryFolder data("rr-consent-kept");
    auto store = std::make_shared<FakePreferenceStore>();
    auto noAnswer = [](GameOptions& options) { options.consentAnswer.reset(); };
    {
        Launch first(store, data.path(), noAnswer);
        ASSERT_TRUE(first.stepUntil([] { return consentClient().formsShown() == 1; }, 600));
        first.engine.scenes()
            .findObject("SIM consent form")
            ->findChild("Panel/Buttons/Do not consent")
            ->getComponent<engine::Button>()
            ->press();
    }
    Launch second(store, data.path(), noAnswer);
    EXPECT_TRUE(second.stepUntil([&] { return homeShown(second.engine); }));
    EXPECT_EQ(consentClient().formsShown(), 0);
    EXPECT_EQ(consentClient().recorded, std::optional<bool>(false));
}

// The placeholder network's fills and displays draw from the engine's seeded source: one seed, one sequence.
TEST(GameFlow, ThePlaceholderNetworksOutcomesFollowTheEnginesSeed) {
    engine::TemporaryFolder data("rr-flow");
    Launch run(std::make_shared<FakePreferenceStore>(), data.path());
    auto& network = *sdk::KitEnvironment::current().placeholder;
    const auto draws = [&] {
        run.engine.random().setSeed(2024);
        std::vector<bool> outcomes;
        for (int i = 0; i < 32; ++i) {
            outcomes.push_back(network.loadFills("Inter"));
            outcomes.push_back(network.showDisplays("Inter"));
        }
        return outcomes;
    };
    const std::vector<bool> first = draws();
    EXPECT_EQ(draws(), first);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
}

// The main thread's log lines, each with the frame it was written in.
class FrameStampedLog : public engine::LogSink {
public:
    explicit FrameStampedLog(engine::Engine& engine) : engine_(engine) { engine::log::addSink(this); }
    ~FrameStampedLog() override { engine::log::removeSink(this); }
    void write(const engine::LogEntry& entry) override {
        if (std::this_thread::get_id() == main_) {
            lines.push_back(std::to_string(engine_.time().frameCount) + " " + entry.message);
        }
    }
    std::vector<std::string> lines;

private:
    engine::Engine& engine_;
    std::thread::id main_ = std::this_thread::get_id();
};

// The same headless start on an idle and on a busy machine shows the same thing at the same frames: the frames
// wait for the table workers instead of running ahead of them.
TEST(GameFlow, AHeadlessStartIsTheSameFrameForFrameHoweverBusyTheMachineIs) {
    const auto start = [](bool busy) {
        engine::TemporaryFolder data("rr-flow");
        std::atomic<bool> done = false;
        std::vector<std::thread> burners;
        for (unsigned i = 0; busy && i < std::max(2u, std::thread::hardware_concurrency()); ++i) {
            burners.emplace_back([&done] {
                volatile unsigned long spin = 0;
                while (!done) {
                    spin = spin + 1;
                }
            });
        }
        std::vector<std::string> lines;
        {
            Launch run(std::make_shared<FakePreferenceStore>(), data.path());
            FrameStampedLog log(run.engine);
            for (int frame = 0; frame < 600; ++frame) {
                run.engine.step();
            }
            EXPECT_TRUE(homeShown(run.engine));
            lines = log.lines;
        }
        // Each run has a data folder of its own, and the calendar is the system's.
        const std::string folder = data.path().string();
        const std::regex dateTime(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
        for (auto& line : lines) {
            for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder, at)) {
                line.replace(at, folder.size(), "<data>");
            }
            line = std::regex_replace(line, dateTime, "<date>");
        }
        done = true;
        for (auto& burner : burners) {
            burner.join();
        }
        return lines;
    };
    const auto idle = start(false);
    const auto busy = start(true);
    const auto differ = std::mismatch(idle.begin(), idle.end(), busy.begin(), busy.end());
    EXPECT_TRUE(differ.first == idle.end() && differ.second == busy.end())
        << "idle: " << (differ.first == idle.end() ? "(end)" : *differ.first)
        << "\nbusy: " << (differ.second == busy.end() ? "(end)" : *differ.second);
    EXPECT_NE(std::find_if(idle.begin(), idle.end(),
                           [](const std::string& line) {
                               return line.find("[BlueprintReader] All blueprint are loaded") != std::string::npos;
                           }),
              idle.end());
}

// Quitting while the start-up is under way, at any of its frames, ends without reaching what is gone. Each quit
// runs in a process of its own, so a crash or a leak of the teardown shows as that process's exit; several run
// side by side, as each replays the start-up from its beginning.
// The kit spaces its ads by seconds of a steady clock. Headless, that clock is the frames' own: a second of it
// is sixty frames however long the machine takes over them, so whether an ad may show repeats run after run.
TEST(GameFlow, HeadlessTheKitsAdSpacingCountsTheFramesSecondsNotTheMachines) {
    engine::TemporaryFolder data("rr-flow");
    Launch run(std::make_shared<FakePreferenceStore>(), data.path());
    const double before = sdk::KitEnvironment::current().clock->nowSeconds();
    for (int frame = 0; frame < 60; ++frame) {
        run.engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the machine runs slower than the frames
    }
    EXPECT_NEAR(sdk::KitEnvironment::current().clock->nowSeconds() - before, 1.0, 1e-9);
}

TEST(GameFlow, QuittingAtAnyFrameOfTheStartUpEndsCleanly) {
    int startUpFrames = 0;
    {
        engine::TemporaryFolder data("rr-flow");
        Launch run(std::make_shared<FakePreferenceStore>(), data.path());
        while (!homeShown(run.engine) && startUpFrames < 3000) {
            run.engine.step();
            ++startUpFrames;
        }
        ASSERT_TRUE(homeShown(run.engine));
    }
    const auto quitAfter = [](int frames) {
        {
            engine::TemporaryFolder data("rr-flow");
            Launch run(std::make_shared<FakePreferenceStore>(), data.path());
            for (int frame = 0; frame < frames; ++frame) {
                run.engine.step();
            }
            run.composition->Quit();
        }
        std::exit(0);
    };
    // Forked with no engine alive here, so no worker thread is left behind in a child.
    const std::size_t sideBySide = std::max(2u, std::thread::hardware_concurrency() / 2);
    std::map<pid_t, int> running;
    const auto reapOne = [&running] {
        int status = 0;
        const pid_t pid = ::wait(&status);
        ASSERT_GT(pid, 0);
        const int quitAt = running.at(pid);
        running.erase(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "quit after frame " << quitAt << ": status " << status;
    };
    for (int quitAt = 0; quitAt <= startUpFrames; ++quitAt) {
        while (running.size() >= sideBySide) {
            reapOne();
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            quitAfter(quitAt);
        }
        running.emplace(pid, quitAt);
    }
    while (!running.empty()) {
        reapOne();
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(GameFlow, EachEventsLogLineCarriesItsFrameAndGameTimeAndTheCalendarOnlyWhenAsked) {
    for (const bool calendar : {false, true}) {
        engine::TemporaryFolder data(calendar ? "rr-events-calendar" : "rr-events");
        {
            Launch run(std::make_shared<FakePreferenceStore>(), data.path(),
                       [calendar](GameOptions& o) { o.calendarInEventsLog = calendar; });
            ASSERT_TRUE(run.stepUntil([&] { return homeShown(run.engine); }));
            run.engine.runFrames(30);
            run.composition->Quit();
        }
        std::ifstream in(data.path() / "events.log");
        std::int64_t lastFrame = 0;
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines) {
            const auto event = nlohmann::json::parse(line);
            const auto frame = event.at("frame").get<std::int64_t>();
            EXPECT_GE(frame, lastFrame) << line;
            // The game's unscaled time of that frame, 1/60 s a frame on the virtual clock.
            EXPECT_NEAR(event.at("time").get<double>(), static_cast<double>(frame) / 60.0, 0.001) << line;
            EXPECT_EQ(event.contains("calendar"), calendar) << line;
            lastFrame = frame;
        }
        EXPECT_GT(lines, 0);
        EXPECT_GT(lastFrame, 0);
    }
}

} // namespace
} // namespace game
