/*
 * Checks when ads are shown, what they pay and how they pause the game, with a scripted kit in
 * place of the real one. The fixture feeds the service remote values from a map, a clock it can
 * move by hand and a signal bus whose countdown and coin signals are recorded. A test sets the
 * kit's answers, triggers an ad by a call or a signal, and then reports ad states through the
 * callback the kit kept. Remote values come through a static source, so whoever installs one has
 * to clear it again.
 */
#include "engine/core/engine.h"
#include "engine/tasks/scheduler.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus_registration.h"
#include "game/shell/ads/ad_services.h"
#include "game/shell/ads/firebase_keys.h"
#include "game/shell/signals/progress_signals.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

using sdk::AD_TYPE;
using sdk::AdUnitState;

// The kit's answers, scripted; every question and show is written down in order.
struct ScriptedKit : IAdKit {
    bool isInitDone() override { return initDone; }
    // Each question is logged with the format's number, which lets a test compare both the order
    // of the questions and where they stopped. A format that was given no answer is entered as
    // false and so counts as not loaded.
    bool IsAdLoaded(AD_TYPE format, std::int32_t) override {
        asked.push_back("loaded " + std::to_string(static_cast<int>(format)));
        return loaded[format];
    }
    bool checkCappingTime(AD_TYPE format) override {
        asked.push_back("capping " + std::to_string(static_cast<int>(format)));
        return cappingPassed;
    }
    // Keeps the function itself, not its present result, so a test can call it again after
    // changing a remote value.
    void SetCappingTime(std::function<float()> provider, AD_TYPE format, bool isShowStart, std::int32_t) override {
        capping[format] = {provider, isShowStart};
    }
    // The show is recorded first and PreOpen is reported before the call returns, so the service's
    // reaction to it is already visible on the caller's next line. The callback is kept for the
    // later states until another show replaces it.
    void ShowAd(AD_TYPE format, std::int32_t, sdk::ShowCallback callback, bool, std::string placement, bool,
                bool) override {
        shows.push_back({format, placement});
        last = std::move(callback);
        if (last) {
            last(0, AdUnitState::PreOpen);
        }
    }
    void HideAd(AD_TYPE, std::int32_t) override {}

    // Needs an earlier show that passed a callback: calling an empty std::function throws.
    void report(AdUnitState state) { last(0, state); }

    struct Show {
        AD_TYPE format;
        std::string placement;
    };
    bool initDone = true;
    bool cappingPassed = true;
    std::map<AD_TYPE, bool> loaded;
    std::map<AD_TYPE, std::pair<std::function<float()>, bool>> capping;
    std::vector<std::string> asked;
    std::vector<Show> shows;
    sdk::ShowCallback last;
};

// Notes signals with the unscaled time of their arrival, which keeps running while an ad or popup
// holds the time scale at 0.
struct Recorder {
    void OnCount(const AdsInterCountDownSignal& s) { counts.push_back({s.time, now()}); }
    void OnHide(const HideInterCountDownSignal&) { hides.push_back(now()); }
    void OnCoins(const OnLocalDataChangeSignal& s) { coins.push_back(s.AdditionalValue); }
    double now() const { return engine->time().unscaledTime; }
    // Has no initial value and must be set before the first countdown signal arrives, because the
    // handlers read the time through it.
    engine::Engine* engine;
    std::vector<std::pair<float, double>> counts;
    std::vector<double> hides;
    std::vector<std::int32_t> coins;
};

class AdServicesTest : public ::testing::Test {
protected:
    AdServicesTest() {
        // Looks the value up on every read, so a test can change the map while the service is
        // running. A key that is not in the map reads "0".
        FirebaseKeys::Source = [this](std::string_view key) {
            auto it = remote.find(std::string(key));
            return sdk::OvyConfigValue(it == remote.end() ? std::string("0") : it->second, std::string(key));
        };
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        // Set ahead of the subscriptions and of the launch, after which signals may arrive.
        recorder.engine = &engine;
        bus->Subscribe<&Recorder::OnCount>(&recorder);
        bus->Subscribe<&Recorder::OnHide>(&recorder);
        bus->Subscribe<&Recorder::OnCoins>(&recorder);
        runtime->engine = &engine;
        local = std::make_shared<LocalDataHandleService>(bus, gameData, userData, tutorial);
        launch();
    }
    ~AdServicesTest() override {
        // The service goes first, while the bus, the recorder and the remote source it was working
        // with are still in place.
        ads.reset();
        bus->Unsubscribe<&Recorder::OnCount>(&recorder);
        bus->Unsubscribe<&Recorder::OnHide>(&recorder);
        bus->Unsubscribe<&Recorder::OnCoins>(&recorder);
        // The source is static and its lambda holds this fixture, so leaving it set would give
        // later reads a dangling pointer.
        FirebaseKeys::Source = nullptr;
    }

    // Kit and clock are handed over before Initialize, which already registers the capping times
    // with the kit. A second call stands for a later start of the game: the service is new, but
    // the user data carries over.
    void launch() {
        ads = std::make_shared<AdServices>(userData, bus, local);
        ads->Inject(runtime);
        ads->UseAdKit(kit);
        ads->UseClock([this] { return clock; });
        ads->Initialize();
    }

    std::map<std::string, std::string> remote{
        {"ads_break_capping_time", "90"}, {"inter_capping_time", "30"},    {"banner_capping_time_reload", "15"},
        {"preload_inter_time", "3"},      {"open_app_capping_time", "30"}, {"show_app_open_ad", "1"},
        {"show_aoa_hide_app", "1"}};
    engine::Engine engine;
    // Makes this engine's scheduler the current one for as long as the fixture lives. It is
    // declared after the engine, so it is destroyed before it.
    engine::Scheduler::Scope current{engine.scheduler()};
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<UserLocalData> userData = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorial = std::make_shared<TutorialData>();
    std::shared_ptr<LocalDataHandleService> local;
    std::shared_ptr<ScriptedKit> kit = std::make_shared<ScriptedKit>();
    std::shared_ptr<AdServices> ads;
    Recorder recorder;
    double clock = 100.0;
};

TEST_F(AdServicesTest, ARewardedAdPaysOnlyWhenWatched) {
    struct Case {
        std::vector<AdUnitState> states;
        int paid;
    };
    // Watched alone pays. Closing early, an interruption and None all leave the count at 0, yet
    // each must bring the time scale back to 1, or the game would stay frozen.
    for (const Case& c : {Case{{AdUnitState::Open, AdUnitState::Watched, AdUnitState::Closed}, 1},
                          Case{{AdUnitState::Open, AdUnitState::Closed}, 0}, Case{{AdUnitState::Interupt}, 0},
                          Case{{AdUnitState::None}, 0}}) {
        int paid = 0;
        ads->ShowRewardedAd("reward_get_freecoin_200", [&] { ++paid; });
        EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f) << "paused from PreOpen";
        for (AdUnitState state : c.states) {
            kit->report(state);
            // The game already runs again at Watched, before Closed arrives.
            if (state == AdUnitState::Watched) {
                EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
            }
        }
        EXPECT_EQ(paid, c.paid);
        EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    }
    EXPECT_EQ(kit->shows.back().format, AD_TYPE::Reward);
    EXPECT_EQ(kit->shows.back().placement, "reward_get_freecoin_200");

    // With the kit not initialised the request is dropped: nothing is shown and the reward is not
    // given either.
    kit->initDone = false;
    const auto showsBefore = kit->shows.size();
    bool ran = false;
    ads->ShowRewardedAd("reward_claimx2_levelup", [&] { ran = true; });
    EXPECT_EQ(kit->shows.size(), showsBefore);
    EXPECT_FALSE(ran);
}

TEST_F(AdServicesTest, AWatchedInterstitialAddsThirtyCoins) {
    gameData->CurrentCoin = 5;
    ads->ShowInterstitial("GameWinScreenView", nullptr);
    // While the ad is up the capping time is a huge number, which keeps another one from becoming
    // due. After it closes, the remote value of 90 applies.
    EXPECT_FLOAT_EQ(ads->InterGameplayCappingTime(), 1e8f);
    kit->report(AdUnitState::Watched);
    kit->report(AdUnitState::Closed);
    // The 5 coins at the start plus 30 make 35, and the change signal carries the 30 that were
    // added, not the new total.
    EXPECT_EQ(gameData->CurrentCoin, 35);
    EXPECT_EQ(recorder.coins, (std::vector<std::int32_t>{30}));
    EXPECT_FLOAT_EQ(ads->InterGameplayCappingTime(), 90.0f);
}

TEST_F(AdServicesTest, TheTriggerTestsItsConditionsInOrderAndStopsAtTheFirstThatFails) {
    // The number is that of the Inter format, as the scripted kit writes it down.
    const std::string loadedInter = "loaded 2";
    const std::string cappingInter = "capping 2";
    struct Case {
        bool tutorialDone;
        bool loaded;
        bool capping;
        std::vector<std::string> asked;
        bool counts;
    };
    // Each case gets one condition further: the tutorial fails before the kit is asked anything, a
    // missing ad stops after the first question, and the capping time after the second. The case
    // that passes has to come last, because the countdown it starts would make the service ignore
    // later triggers.
    for (const Case& c : {Case{false, true, true, {}, false}, Case{true, false, true, {loadedInter}, false},
                          Case{true, true, false, {loadedInter, cappingInter}, false},
                          Case{true, true, true, {loadedInter, cappingInter}, true}}) {
        tutorial->TutorialCompleted = c.tutorialDone;
        kit->loaded[AD_TYPE::Inter] = c.loaded;
        kit->cappingPassed = c.capping;
        kit->asked.clear();
        recorder.counts.clear();
        bus->Fire<TriggerInter>();
        EXPECT_EQ(kit->asked, c.asked);
        EXPECT_EQ(ads->IsCounting(), c.counts);
        // No frame has run since the trigger, so the first count is sent from within the signal
        // itself.
        EXPECT_EQ(recorder.counts.size(), c.counts ? 1u : 0u);
    }
    // While the countdown runs, further triggers are ignored without asking the kit.
    kit->asked.clear();
    bus->Fire<TriggerInter>();
    EXPECT_TRUE(kit->asked.empty());
}

TEST_F(AdServicesTest, TheCountdownTicksEverySecondOfUnscaledTimeThenAsksForTheAdBreak) {
    struct Case {
        const char* preload;
        std::vector<float> shown;
        double adAfter;
    };
    // The count starts at the preload value and drops by 1 each second as long as it stays at 0 or
    // above. From 2.5 it shows 2.5, 1.5 and 0.5 at seconds 0, 1 and 2. The next would be -0.5, so
    // the ad comes at 2.0 together with the last count. From 0 there is one count and the ad
    // follows at once.
    for (const Case& c :
         {Case{"3", {3.0f, 2.0f, 1.0f, 0.0f}, 3.0}, Case{"2.5", {2.5f, 1.5f, 0.5f}, 2.0}, Case{"0", {0.0f}, 0.0}}) {
        // The service is not launched again between the cases, so it has to read this value when
        // the trigger comes.
        remote["preload_inter_time"] = c.preload;
        tutorial->TutorialCompleted = true;
        kit->loaded[AD_TYPE::Inter] = true;
        kit->shows.clear();
        recorder.counts.clear();
        recorder.hides.clear();
        engine.setTimeScale(0.0f); // a popup may hold the game; the countdown goes on
        const double start = engine.time().unscaledTime;
        bus->Fire<TriggerInter>();
        // Outlasts the longest countdown of 3 seconds, so a surplus tick or a second ad would show
        // up in the counts below.
        engine.runSeconds(4.5);
        ASSERT_EQ(recorder.counts.size(), c.shown.size()) << c.preload;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_FLOAT_EQ(recorder.counts[i].first, c.shown[i]);
            // Ticks are a second apart, so the index is also the expected number of seconds since
            // the start.
            EXPECT_NEAR(recorder.counts[i].second - start, static_cast<double>(i), 0.05);
        }
        ASSERT_EQ(kit->shows.size(), 1u);
        EXPECT_EQ(kit->shows[0].format, AD_TYPE::Inter);
        EXPECT_EQ(kit->shows[0].placement, "ad_break");
        ASSERT_EQ(recorder.hides.size(), 1u);
        EXPECT_NEAR(recorder.hides[0] - start, c.adAfter, 0.05);
        EXPECT_FALSE(ads->IsCounting());
        kit->report(AdUnitState::None); // refused: the time scale comes back
        EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    }
}

TEST_F(AdServicesTest, TheFirstLaunchOnlySetsTheFlagAndLaterLaunchesShowTheAppOpenAdOnceLoaded) {
    // The constructor has already made the first launch with fresh user data. It raised this flag
    // and showed no ad, although the remote switch for the app open ad is on.
    EXPECT_TRUE(userData->IsFirstSession);
    EXPECT_TRUE(kit->shows.empty());
    EXPECT_FALSE(kit->capping.at(AD_TYPE::Inter).second);
    EXPECT_FLOAT_EQ(kit->capping.at(AD_TYPE::Inter).first(), 30.0f);
    remote["inter_capping_time"] = "12.5";
    EXPECT_FLOAT_EQ(kit->capping.at(AD_TYPE::Inter).first(), 12.5f) << "read anew on every call";
    EXPECT_TRUE(kit->capping.at(AD_TYPE::Banner).second);

    // With the flag set, this launch wants the ad. The 30 frames without one loaded show that it
    // waits instead of giving up, and two frames after loading it appears.
    launch();
    engine.runFrames(30);
    EXPECT_TRUE(kit->shows.empty());
    kit->loaded[AD_TYPE::Aoa] = true;
    engine.runFrames(2);
    ASSERT_EQ(kit->shows.size(), 1u);
    EXPECT_EQ(kit->shows[0].format, AD_TYPE::Aoa);
    EXPECT_EQ(kit->shows[0].placement, "show_aoa_open_app");
}

TEST_F(AdServicesTest, ReturningAfterAtLeastTheCappingTimeShowsTheReturnAppOpenAd) {
    struct Case {
        double away;
        const char* enabled;
        bool shows;
    };
    // The limit of 30 is inclusive: 29.9 seconds away is too short, 30.0 is enough. With the
    // switch at "0" even 500 seconds bring no ad, and text that is not a flag falls back to the
    // default, which is on.
    for (const Case c :
         {Case{29.9, "1", false}, Case{30.0, "1", true}, Case{500.0, "0", false}, Case{31.0, "not a flag", true}}) {
        remote["show_aoa_hide_app"] = c.enabled;
        kit->shows.clear();
        bus->Fire(framework::ApplicationPauseSignal{true});
        // The clock moves only between pause and return, so the difference the service sees is the
        // time away. No frames run afterwards: the ad is shown from within the return signal.
        clock += c.away;
        bus->Fire(framework::ApplicationPauseSignal{false});
        EXPECT_EQ(kit->shows.size(), c.shows ? 1u : 0u) << c.away;
        if (c.shows) {
            EXPECT_EQ(kit->shows[0].placement, "show_aoa_hide_app");
        }
    }
}

TEST(FirebaseKeys, AValueThatDoesNotParseUsesItsDefault) {
    std::map<std::string, std::string> remote{{"ads_break_capping_time", "ninety"},
                                              {"show_app_open_ad", "maybe"},
                                              {"preload_inter_time", "2.5"},
                                              {"show_aoa_hide_app", "off"}};
    // Captures the local map by reference, so the source must be cleared before this test returns.
    FirebaseKeys::Source = [&](std::string_view key) {
        auto it = remote.find(std::string(key));
        return sdk::OvyConfigValue(it == remote.end() ? std::string("0") : it->second, std::string(key));
    };
    // "ninety" and "maybe" do not parse, so the defaults 90 and true come back, while "2.5" is
    // taken as it is. "off" is understood as false: the default for that switch is true, so a
    // fallback would have failed here.
    EXPECT_FLOAT_EQ(FirebaseKeys::AdsBreakCappingTime(), 90.0f);
    EXPECT_TRUE(FirebaseKeys::ShowAppOpenAd());
    EXPECT_FLOAT_EQ(FirebaseKeys::PreloadInterTime(), 2.5f);
    EXPECT_FALSE(FirebaseKeys::ShowAoaHideApp());
    EXPECT_FLOAT_EQ(FirebaseKeys::InterCappingTime(), 0.0f); // an unknown key reads "0"
    FirebaseKeys::Source = nullptr;
}

} // namespace
} // namespace game
