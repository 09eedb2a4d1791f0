/*
 * Builds the environment for the bridge tests and tears it down again. SetUp() installs the shared
 * clients, data and preferences. A test then prepares the document or the client's mode, calls
 * start() and steps frames. The clients are held by shared pointers, so a test can swap the engine
 * and install env again to play a second run over the same preferences.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace sdk::testing {

// The analytics and remote-configuration facade in a headless engine, over simulated clients that serve a
// JSON document from a temporary folder.
class FirebaseFixture : public ::testing::Test {
protected:
    using Mode = services::SimRemoteConfigClient::Mode;

    // These two defaults are what reads fall back to when nothing was fetched; several tests
    // expect exactly 30 and true.
    void SetUp() override {
        data->FirebaseRemoteDatas.set("inter_capping_time", "30");
        data->FirebaseRemoteDatas.set("show_native", "true");
        env.engine = engine.get();
        env.data = data;
        env.analytics = analytics;
        env.remoteConfig = remote;
        env.prefs = prefs;
        KitEnvironment::install(env);
    }
    // The engine is destroyed while its environment is still installed, and only then is the
    // environment emptied.
    void TearDown() override {
        engine.reset();
        KitEnvironment::install(KitEnvironment{});
    }

    // The temporary stream closes at the end of the statement, so the client can read the whole
    // document straight away. Call it before the frames that fetch.
    void serve(const std::string& json) { std::ofstream(documentPath(), std::ios::binary) << json; }
    std::filesystem::path documentPath() const { return folder.path() / "remote_config.json"; }

    // The first call creates the bridge, so cached preferences and the client's mode must be set
    // beforehand.
    FireBaseBridge& start() { return FireBaseBridge::Instant(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->step();
        }
    }
    // Frames until the fetch is activated (at most n).
    void untilFetched(int n = 20) {
        // Gives up silently after n frames, so a test that depends on the fetch should check the
        // flag itself.
        for (int i = 0; i < n && !FireBaseBridge::Instant().isFetchDOne(); ++i) {
            engine->step();
        }
    }

    engine::LogCapture log;
    // Must stay above remote, whose initializer calls documentPath() and so needs the folder to
    // exist.
    engine::TemporaryFolder folder;
    std::shared_ptr<QOLT_Data> data = std::make_shared<QOLT_Data>();
    std::shared_ptr<services::SimAnalyticsClient> analytics = std::make_shared<services::SimAnalyticsClient>();
    std::shared_ptr<services::SimRemoteConfigClient> remote =
        std::make_shared<services::SimRemoteConfigClient>(services::SimRemoteConfigClient::Source{documentPath(), {}});
    std::shared_ptr<engine::MemoryPreferenceStore> prefs = std::make_shared<engine::MemoryPreferenceStore>();
    KitEnvironment env;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

} // namespace sdk::testing
