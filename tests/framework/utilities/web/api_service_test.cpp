/*
 * Checks a service that looks up the machine's IP address and then posts a chat request, with a
 * fake client in place of the network and a log that keeps its lines. Initialize runs both steps,
 * and getIP runs the lookup alone. The fake answers inside send unless told to hold, so a whole
 * chain has finished by the time the call returns. Failures end up as log lines and empty results,
 * not as exceptions.
 */
#include "framework/utilities/web/api_service.h"
#include "framework/utilities/web/fake_http_client.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fu = framework::utilities;
using utilities_test::FakeHttpClient;

namespace {
// Puts messages of every kind into one list, so a test can search the text but cannot tell which
// method logged it.
class RecordingLog : public framework::ILogService {
public:
    void Log(std::string_view text, framework::LogLevel) override { lines.emplace_back(text); }
    void LogWithColor(std::string_view text, std::optional<engine::Color> c) override {
        // Stored with its color markup, which lets the tests look for the red tags around a
        // failure.
        lines.push_back(framework::ColoredText(text, c));
    }
    void Warning(std::string_view text) override { lines.emplace_back(text); }
    void Error(std::string_view text) override { lines.emplace_back(text); }
    void Exception(const std::exception& e) override { lines.emplace_back(e.what()); }
    void Exception(const std::exception& e, std::string_view) override { lines.emplace_back(e.what()); }
    bool contains(std::string_view text) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }
    std::vector<std::string> lines;
};

fu::ApiServiceSettings configured() {
    return {"https://lookup.test/", "http://127.0.0.1:11434/api/chat", "pirate-model"};
}
} // namespace

TEST(ApiService, DoesNothingUntilConfigured) {
    RecordingLog log;
    FakeHttpClient client;
    // Empty settings turn the service off: no request and not even a log line.
    fu::ApiService service(log, client, {}, "my-laptop");
    service.Initialize();
    EXPECT_TRUE(client.requests.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(ApiService, LooksUpTheAddressThenPostsTheChatRequestWithoutLoggingPersonalData) {
    RecordingLog log;
    FakeHttpClient client;
    // Used in order: the first answers the lookup, the second the chat request.
    client.answers = {{200, R"({"ip":"203.0.113.7"})", {}, ""}, {200, "Arr, fine", {}, ""}};
    fu::ApiService service(log, client, configured(), "my-laptop");
    service.Initialize();

    ASSERT_EQ(client.requests.size(), 2u);
    EXPECT_EQ(client.requests[0].method, "GET");
    EXPECT_EQ(client.requests[0].url, "https://lookup.test/?format=json");
    EXPECT_EQ(client.requests[1].method, "POST");
    EXPECT_EQ(client.requests[1].url, "http://127.0.0.1:11434/api/chat");
    // Compared as text, so the order of the keys matters. A plain nlohmann::json object sorts its
    // keys and would not produce this.
    EXPECT_EQ(client.requests[1].body,
              R"({"model":"pirate-model","messages":[{"role":"system","content":"you are a salty pirate"},)"
              R"({"role":"user","content":"hello, how are you"}],"stream":false})");

    EXPECT_TRUE(log.contains("Initializing API request..."));
    EXPECT_TRUE(log.contains("IP Request Success: "));
    EXPECT_TRUE(log.contains("API Request Success: Arr, fine"));
    // The lookup's success is logged without the address, and the device name stays available from
    // the service but out of the log.
    EXPECT_FALSE(log.contains("203.0.113.7"));
    EXPECT_FALSE(log.contains("my-laptop"));
    EXPECT_EQ(service.getDeviceName(), "my-laptop");
}

TEST(ApiService, GetIpGivesTheAddressOrAnEmptyOne) {
    struct Case {
        const char* name;
        fu::HttpResponse answer;
        std::string ip;
        const char* logged;
    };
    // In the deeply nested row a usable ip stands before 30000 open brackets, yet the result is
    // empty: an answer that cannot be read whole gives nothing.
    const std::vector<Case> cases = {
        {"found", {200, R"({"ip":"198.51.100.1"})", {}, ""}, "198.51.100.1", "IP Request Success: "},
        {"not json", {200, "<html>", {}, ""}, "", "not readable"},
        {"nested too deep",
         {200, R"({"ip":"198.51.100.1","x":)" + std::string(30000, '[') + "}", {}, ""},
         "",
         "not readable"},
        {"refused", {503, "", {}, ""}, "", "<color=#FF0000>IP Request Failed: 503</color>"},
    };
    for (const auto& c : cases) {
        RecordingLog log;
        FakeHttpClient client;
        client.answer = c.answer;
        fu::ApiService service(log, client, configured());
        auto task = service.getIP();
        ASSERT_TRUE(task.isCompleted()) << c.name;
        EXPECT_EQ(task.get().ip, c.ip) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

TEST(ApiService, AnswersAfterTheServiceIsGoneAreDropped) {
    RecordingLog log;
    FakeHttpClient client;
    // Keeps the lookup's callback in the client, so that it can be run after the service is
    // destroyed at the end of the block. The callback must notice this and not touch the service.
    client.hold = true;
    {
        fu::ApiService service(log, client, configured());
        service.Initialize();
    }
    client.reply({200, R"({"ip":"192.0.2.5"})", {}, ""});
    EXPECT_EQ(client.requests.size(), 1u); // no chat request from a service that no longer exists
    EXPECT_FALSE(log.contains("IP Request Success"));
}

TEST(ApiService, AFailedLookupStillPostsAndLogsTheFailureInRed) {
    RecordingLog log;
    FakeHttpClient client;
    // Serves both requests, since no list of answers is set: the lookup fails and the chat request
    // goes out all the same.
    client.answer = {500, "", {}, ""};
    fu::ApiService service(log, client, configured());
    service.Initialize();
    EXPECT_EQ(client.requests.size(), 2u);
    EXPECT_TRUE(log.contains("<color=#FF0000>API Request Failed: 500</color>"));
}
