#include "engine/log/log.h"
#include "framework/utilities/web/api_service.h"
#include "framework/utilities/web/fake_http_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fu = framework::utilities;
using utilities_test::FakeHttpClient;

namespace {
fu::ApiServiceSettings configured() {
    return {"https://lookup.test/", "http://127.0.0.1:11434/api/chat", "pirate-model"};
}
} // namespace

TEST(ApiService, DoesNothingUntilConfigured) {
    engine::LogCapture log;
    FakeHttpClient client;
    fu::ApiService service(client, {}, "my-laptop");
    service.initialize();
    EXPECT_TRUE(client.requests.empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST(ApiService, LooksUpTheAddressThenPostsTheChatRequestWithoutLoggingPersonalData) {
    engine::LogCapture log;
    FakeHttpClient client;
    client.answers = {{200, R"({"ip":"203.0.113.7"})", {}, ""}, {200, "Arr, fine", {}, ""}};
    fu::ApiService service(client, configured(), "my-laptop");
    service.initialize();

    ASSERT_EQ(client.requests.size(), 2u);
    EXPECT_EQ(client.requests[0].method, "GET");
    EXPECT_EQ(client.requests[0].url, "https://lookup.test/?format=json");
    EXPECT_EQ(client.requests[1].method, "POST");
    EXPECT_EQ(client.requests[1].url, "http://127.0.0.1:11434/api/chat");
    EXPECT_EQ(client.requests[1].body,
              R"({"model":"pirate-model","messages":[{"role":"system","content":"you are a salty pirate"},)"
              R"({"role":"user","content":"hello, how are you"}],"stream":false})");

    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Initializing API request..."));
    EXPECT_TRUE(log.contains("IP Request Success: "));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "API Request Success: Arr, fine"));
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
    const std::vector<Case> cases = {
        {"found", {200, R"({"ip":"198.51.100.1"})", {}, ""}, "198.51.100.1", "IP Request Success: "},
        {"not json", {200, "<html>", {}, ""}, "", "not readable"},
        {"refused", {503, "", {}, ""}, "", "<color=#FF0000>IP Request Failed: 503</color>"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        FakeHttpClient client;
        client.answer = c.answer;
        fu::ApiService service(client, configured());
        auto task = service.getIP();
        ASSERT_TRUE(task.isCompleted()) << c.name;
        EXPECT_EQ(task.get().ip, c.ip) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

TEST(ApiService, AFailedLookupStillPostsAndLogsTheFailureInRed) {
    engine::LogCapture log;
    FakeHttpClient client;
    client.answer = {500, "", {}, ""};
    fu::ApiService service(client, configured());
    service.initialize();
    EXPECT_EQ(client.requests.size(), 2u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "<color=#FF0000>API Request Failed: 500</color>"));
}
