/*
 * Traces remote values through their three sources: built-in defaults, the cache left by the last
 * run, and the document fetched in this one. A successful fetch overlays the defaults, raises the
 * flag and rewrites the cache, while failed, throttled, pending or refused fetches leave values
 * and cache as they were. Several tests swap the engine to play a second start over the same
 * preferences. The closing tests cover reads that wait for the fetch and what they answer when it
 * never succeeds.
 */
#include "sdk/firebase/firebase_fixture.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using RemoteConfig = FirebaseFixture;

TEST_F(RemoteConfig, AFetchOverlaysTheDefaultsSetsTheFlagAndWritesTheCacheWithoutSpaces) {
    serve(R"({"a": 1, "b": "x", "inter_capping_time": "45"})");
    FireBaseBridge& bridge = start();
    EXPECT_FALSE(bridge.isFetchDOne());
    untilFetched();
    ASSERT_TRUE(bridge.isFetchDOne());
    // The number 1 is stored as the text "1". Only fetched keys are written, so the default
    // show_native is absent.
    EXPECT_EQ(prefs->getString("REMOTE_DEFAULT"), R"({"a":"1","b":"x","inter_capping_time":"45"})");
    EXPECT_THAT(bridge.keyConfigs(), ::testing::ElementsAre("a", "b", "inter_capping_time"));
    // The fetched 45 replaces the default 30.
    EXPECT_EQ(FireBaseBridge::GetValueRemote("inter_capping_time").FloatValue(), 45.0f);
    EXPECT_EQ(FireBaseBridge::GetValueRemote("show_native").StringValue(), "true") << "a default nobody fetched";
    EXPECT_EQ(FireBaseBridge::GetValueRemote("a").StringValue(), "1");
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Fetch completed successfully! <=="));
}

TEST_F(RemoteConfig, TheCacheOfTheLastRunIsReadBackBeforeThisRunsFetchAndEscapesRoundTrip) {
    serve(R"({"a": "1", "q": "say \"hi\" \\ there"})");
    start();
    untilFetched();
    // Kept to show later that the failed fetch of the second run changes nothing.
    const std::string cache = prefs->getString("REMOTE_DEFAULT");

    // The next run, offline.
    engine = std::make_unique<engine::Engine>();
    // A fresh data object without the fixture's defaults, so the values read below can't be
    // leftovers of the first run.
    data = std::make_shared<QOLT_Data>();
    remote->setMode(Mode::Offline);
    env.engine = engine.get();
    env.data = data;
    // The environment holds a raw engine pointer, so it must be installed again before the bridge
    // is created on the new engine.
    KitEnvironment::install(env);
    FireBaseBridge& next = start();
    // No frame has run yet, so this value comes from the cache. Its quotes and backslash must
    // survive being written and parsed again.
    EXPECT_EQ(FireBaseBridge::GetValueRemote("q").StringValue(), "say \"hi\" \\ there");
    EXPECT_EQ(FireBaseBridge::GetValueRemote("a").StringValue(), "1");
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==>Init Default Remote Config a : 1 "));
    frames(10);
    EXPECT_FALSE(next.isFetchDOne());
    EXPECT_EQ(prefs->getString("REMOTE_DEFAULT"), cache) << "a failed fetch leaves the cache alone";
}

TEST_F(RemoteConfig, FetchesThatDoNotSucceedKeepDefaultsAndCacheAndLogWhy) {
    struct Case {
        Mode mode;
        const char* line;
    };
    // Data and preferences are shared by all three passes, so a value or cache written by one
    // failed fetch would also show up in the next.
    for (const Case c : {Case{Mode::Offline, "[Orvyn3rdLib]==> Fetch failed for unknown reason <=="},
                         Case{Mode::Throttled, "[Orvyn3rdLib]==> Fetch throttled until "},
                         Case{Mode::Pending, "[Orvyn3rdLib]==> Latest Fetch call still pending. <=="}}) {
        engine = std::make_unique<engine::Engine>();
        env.engine = engine.get();
        KitEnvironment::install(env);
        // The document is valid and differs from the default, so reading 30 below proves that it
        // was not applied.
        serve(R"({"inter_capping_time": "99"})");
        remote->setMode(c.mode);
        // Drops the lines of the previous pass, so each reason has to be logged by its own fetch.
        log.clear();
        FireBaseBridge& bridge = start();
        frames(10);
        EXPECT_FALSE(bridge.isFetchDOne());
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_EQ(FireBaseBridge::GetValueRemote("inter_capping_time").StringValue(), "30");
        EXPECT_FALSE(prefs->hasKey("REMOTE_DEFAULT"));
    }
}

TEST_F(RemoteConfig, ADocumentThatIsNotAnObjectFailsTheFetchAndUnavailableDependenciesFetchNothing) {
    // Valid JSON, but an array has no keys to overlay, so the fetch counts as an error.
    serve("[1, 2]");
    FireBaseBridge& bridge = start();
    frames(10);
    EXPECT_FALSE(bridge.isFetchDOne());
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Fetch encountered an error <=="));

    engine = std::make_unique<engine::Engine>();
    env.engine = engine.get();
    KitEnvironment::install(env);
    remote->setDependencyStatus(services::DependencyStatus::UnavailableMissing);
    // The first half already fetched with this client, so the count is compared with its value
    // here and not with 0.
    const int fetches = remote->fetchCount();
    start();
    frames(10);
    EXPECT_EQ(remote->fetchCount(), fetches);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib]==> Could not resolve all Firebase dependencies: UnavailableMissing <=="));
}

TEST_F(RemoteConfig, AnEmptyFetchWritesAnEmptyObjectAndAnUnknownKeyReadsAsZero) {
    serve("{}");
    FireBaseBridge& bridge = start();
    untilFetched();
    EXPECT_TRUE(bridge.isFetchDOne());
    // An empty document is still a success: the flag is set and the cache becomes an empty object.
    EXPECT_EQ(prefs->getString("REMOTE_DEFAULT"), "{}");
    const OvyConfigValue missing = FireBaseBridge::GetValueRemote("nobody");
    EXPECT_EQ(missing.StringValue(), "0");
    EXPECT_EQ(missing.Name(), "");
    EXPECT_FALSE(missing.BooleanValue());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib]==> Some how error make data remote key nobody not exist!"));
}

TEST_F(RemoteConfig, ACachedOrFetchedDocumentNestedTooDeepIsRefusedBeforeItIsParsed) {
    // Sixty thousand brackets, balanced and well formed, so depth is the reason for the refusal
    // and not broken syntax. Parsing such text recursively could exhaust the stack.
    const std::string deep = R"({"inter_capping_time": )" + std::string(30000, '[') + std::string(30000, ']') + "}";
    prefs->setString("REMOTE_DEFAULT", deep);
    serve(deep);
    FireBaseBridge& bridge = start();
    // Checked before any frame, because the cache is read while the bridge starts. The same text
    // is refused again when it arrives by fetch.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The cached remote configuration is refused"));
    frames(10);
    EXPECT_FALSE(bridge.isFetchDOne());
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Fetch encountered an error <=="));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The fetched remote configuration is refused"));
    EXPECT_EQ(FireBaseBridge::GetValueRemote("inter_capping_time").StringValue(), "30");
}

TEST_F(RemoteConfig, ACachedTextThatIsNotAnObjectIsLoggedAndIgnored) {
    prefs->setString("REMOTE_DEFAULT", "not json");
    start();
    EXPECT_EQ(FireBaseBridge::GetValueRemote("inter_capping_time").StringValue(), "30");
    // Exactly one error: the bad cache is reported once and reading the default adds nothing.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
}

} // namespace
} // namespace sdk::testing

namespace sdk::testing {
namespace {

using WaitingReads = FirebaseFixture;

TEST_F(WaitingReads, AWaitingReadAnswersAfterTheFetchThroughTheQueue) {
    serve(R"({"inter_capping_time": "45"})");
    FireBaseBridge& bridge = start();
    std::vector<std::string> got;
    // The callback fills got by reference and the task tracks the wait, so the test can check the
    // answer and the end of the wait separately.
    auto read =
        bridge.GetValueRemote("inter_capping_time", [&](OvyConfigValue v) { got.push_back(*v.StringValue()); });
    // This key has a default of true but isn't in the served document. The config read therefore
    // gets a value without text, recorded as a dash.
    bridge.GetConfigValueRemote("show_native", [&](OvyConfigValue v) { got.push_back(v.StringValue() ? "?" : "-"); });
    bool initDone = false;
    auto init = bridge.OnInitDoneAsync([&] { initDone = true; });
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(read.isCompleted());
    EXPECT_FALSE(init.isCompleted());
    untilFetched();
    // Extra frames after the flag, for the waits to notice it and for the queued callback to run.
    frames(4);
    EXPECT_TRUE(read.isCompleted()) << "the task ends with the wait";
    EXPECT_TRUE(init.isCompleted());
    // The config read completes where the wait ends; the waiting read goes through the queue, a frame later.
    EXPECT_EQ(got, (std::vector<std::string>{"-", "45"})) << "only the fetch's own keys answer the config read";
    EXPECT_TRUE(initDone);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>Remote dont have key show_native !<=="));
}

TEST_F(WaitingReads, WithoutNetworkTheWaitingReadGivesTheDefaultAfterOneHundredEightySeconds) {
    remote->setMode(Mode::Offline);
    FireBaseBridge& bridge = start();
    std::vector<std::string> got;
    bridge.GetValueRemoteAsync("inter_capping_time", [&](OvyConfigValue v) { got.push_back(*v.StringValue()); });
    // One second short of the 180 second limit. The following 2 seconds reach 181, so the answer
    // must arrive in between.
    engine->runSeconds(179.0);
    EXPECT_TRUE(got.empty());
    engine->runSeconds(2.0);
    // Only one answer comes, with the built-in default, since there is neither a fetched nor a
    // cached value.
    EXPECT_EQ(got, (std::vector<std::string>{"30"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>Fetch data inter_capping_time fail, becuz time "
                                                      "out, using default! Check your network please!<=="));
}

} // namespace
} // namespace sdk::testing
