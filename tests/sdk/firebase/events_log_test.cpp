/*
 * Runs the kit in its simulated environment and reads back the events log written to the data
 * folder. One shared run() sends two analytics events and one ad revenue report, with steps
 * between them so that the held events leave first. The tests then check the lines and their
 * order, that the developer key does not appear, and that a setting turns the log off. A last test
 * covers how the settings are parsed.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/memory_preference_store.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/kit_settings.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

// Each line is parsed by itself. Text that isn't JSON, including a blank line, throws and fails
// the test, so a successful return already proves the one-document-per-line format.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class EventsLogTest : public ::testing::Test {
protected:
    void run(const KitSettings& settings) {
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the environment is built.
        std::ofstream(folder.path() / "remote_config.json") << R"({"show_native": "false"})";
        KitEnvironment environment =
            KitEnvironment::simulated(folder.path(), settings, std::make_shared<engine::MemoryPreferenceStore>());
        environment.engine = engine.get();
        environment.data = std::make_shared<QOLT_Data>();
        // The key is given to the data object as well as the settings, so the search for it in the
        // log covers both routes.
        environment.data->AppFlyer_DevKey = settings.AppFlyer_DevKey;
        KitEnvironment::install(environment);
        FireBaseBridge& bridge = FireBaseBridge::Instant();
        bridge.LogEventWithOneParam("open_app");
        bridge.LogLevelStart(1, 0);
        // Gives the fetch time to finish and the two held events time to leave. Without these
        // steps the revenue line could come before them.
        for (int i = 0; i < 30; ++i) {
            engine->step();
        }
        KitEnvironment::current().attribution->logAdRevenue(
            {"AdMob", services::MediationNetwork::GoogleAdMob, 0.5, "USD", {{"country", "US"}}});
    }
    void TearDown() override {
        // The engine goes first, while the environment its components use is still installed. The
        // empty environment then keeps the raw engine pointer from reaching the next test.
        engine.reset();
        KitEnvironment::install(KitEnvironment{});
    }

    engine::LogCapture log;
    engine::TemporaryFolder folder;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

TEST_F(EventsLogTest, EveryEventTheServicesReceiveIsOneJsonLineInTheDataFolderAndNoKeyIsInIt) {
    KitSettings settings;
    settings.AppFlyer_DevKey = "dev-key-secret";
    run(settings);
    const auto lines = readLines(folder.path() / "events.log");
    // Two analytics events and one revenue report. Checking the size first keeps the indexing
    // below in range.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["event"], "open_app");
    EXPECT_EQ(lines[0]["parameters"]["value"], "1");
    EXPECT_EQ(lines[1]["event"], "level_start");
    EXPECT_EQ(lines[1]["parameters"]["play_mode"], "0_1");
    EXPECT_EQ(lines[2]["service"], "attribution");
    EXPECT_EQ(lines[2]["revenue"], 0.5);
    // Reads the file again as plain text, so the key would be found in any field, name or value.
    std::ifstream in(folder.path() / "events.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("dev-key-secret"), std::string::npos);
}

TEST_F(EventsLogTest, TheOptionTurnsItOff) {
    KitSettings settings;
    settings.eventsLog = false;
    run(settings);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "events.log"));
    // Turning the log off must not disturb the rest: the fetch still completes and its false value
    // is readable.
    EXPECT_TRUE(FireBaseBridge::Instant().isFetchDOne());
    EXPECT_FALSE(FireBaseBridge::GetValueRemote("show_native").BooleanValue());
}

TEST(KitSettingsTest, ReadsTheEventsLogSwitchAndTheRemoteAddress) {
    const auto settings = parseKitSettings(R"({"sdk": {"eventsLog": false, "remoteConfigUrl": "http://h/r.json"}})");
    EXPECT_FALSE(settings.eventsLog);
    EXPECT_EQ(settings.remoteConfigUrl, "http://h/r.json");
    // Without the setting the log is on.
    EXPECT_TRUE(parseKitSettings("{}").eventsLog);
    // A string in place of a boolean is refused, not quietly turned into a default.
    EXPECT_THROW(parseKitSettings(R"({"sdk": {"eventsLog": "no"}})"), std::runtime_error);
}

} // namespace
} // namespace sdk
