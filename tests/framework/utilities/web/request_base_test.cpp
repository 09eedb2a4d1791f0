/*
 * Checks the life of a single request: building it, sending it through a fake client, and
 * reporting the outcome. A request is created, optionally given headers and a time-out, and then
 * sent; the answer fills in its status, body and headers, runs one of two callbacks and completes
 * the task. Error statuses do not make the task fail, so callers have to look at the callback or
 * the status.
 */
#include "engine/log/log.h"
#include "framework/utilities/web/fake_http_client.h"
#include "framework/utilities/web/request_base.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::FakeHttpClient;

namespace {
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Outcome {
    int done = 0;
    int failed = 0;
};

// Counts calls instead of setting flags, so a callback run twice would show. The outcome is held
// by reference and must outlive the answer.
engine::Task<std::shared_ptr<fu::RequestBase>> sendCounting(fu::RequestBase& request, Outcome& outcome) {
    return request.send([&](fu::RequestBase&) { ++outcome.done; }, [&](fu::RequestBase&) { ++outcome.failed; });
}
} // namespace

TEST(RequestBase, OutcomesReachTheRightCallbackAndTheTaskCompletesNormally) {
    struct Case {
        const char* name;
        fu::HttpResponse answer;
        int done, failed;
    };
    // Status 0 stands for no answer at all and goes the same way as an HTTP error.
    const std::vector<Case> cases = {
        {"success", {200, "ok", {}, ""}, 1, 0},
        {"not found", {404, "missing", {}, ""}, 0, 1},
        {"no answer", {0, "", {}, "Timeout was reached"}, 0, 1},
    };
    for (const auto& c : cases) {
        FakeHttpClient client;
        client.answer = c.answer;
        auto request = fu::RequestBase::create(client, "http://example.test/a");
        Outcome outcome;
        auto task = sendCounting(*request, outcome);
        ASSERT_TRUE(task.isCompleted()) << c.name;
        // The task hands back the very request that was sent, not a copy.
        EXPECT_EQ(task.get(), request) << c.name;
        EXPECT_EQ(outcome.done, c.done) << c.name;
        EXPECT_EQ(outcome.failed, c.failed) << c.name;
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->responseCode(), c.answer.status);
        EXPECT_EQ(request->response(), c.answer.body);
    }
}

TEST(RequestBase, WaitsForALateAnswer) {
    FakeHttpClient client;
    client.hold = true;
    auto request = fu::RequestBase::create(client, "http://example.test/a");
    Outcome outcome;
    auto task = sendCounting(*request, outcome);
    EXPECT_FALSE(task.isCompleted());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    // Completes the send from inside this call. The access token is read from a response header,
    // and a header that was not sent is reported as absent.
    client.reply({200, "late", {{"X-Access-Token", "t0k"}}, ""});
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(outcome.done, 1);
    EXPECT_EQ(request->response(), "late");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->accessToken(), std::optional<std::string>("t0k"));
    EXPECT_EQ(request->getResHeader("missing"), std::nullopt);
}

TEST(RequestBase, BuildsTheRequestWithHeadersBodyAndTimeOut) {
    FakeHttpClient client;
    auto request =
        fu::RequestBase::create(client, "http://example.test/p", "{\"a\":1}", fu::RequestBase::RequestType::Put);
    // Setters return the request itself, which is what makes chaining possible.
    EXPECT_EQ(&request->setHeader("Authorization", "Bearer x").setTimeout(std::chrono::seconds(5)), request.get());
    auto task = request->send();
    ASSERT_EQ(client.requests.size(), 1u);
    // Refers into the client's list, which the second send below may move, so it must not be used
    // after that.
    const auto& sent = client.requests[0];
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.url, "http://example.test/p");
    EXPECT_EQ(sent.body, "{\"a\":1}");
    EXPECT_EQ(sent.timeout, std::chrono::seconds(5));
    // The caller's header comes first, followed by the three the request adds itself.
    EXPECT_EQ(sent.headers, (Headers{{"Authorization", "Bearer x"},
                                     {"Content-Type", "application/json"},
                                     {"Accept", "*/*"},
                                     {"Connection", "keep-alive"}}));
    // Never sent, so the status is still 0 and the client's list is unchanged.
    EXPECT_EQ(fu::RequestBase::create(client, "u")->setTimeout({}).responseCode(), 0);
    EXPECT_EQ(client.requests[0].method, "PUT");
    auto get = fu::RequestBase::create(client, "http://example.test/g");
    auto getTask = get->send();
    EXPECT_EQ(client.requests[1].method, "GET");
    EXPECT_TRUE(client.requests[1].body.empty());
}

TEST(RequestBase, AFailingCallbackIsLoggedAndDoesNotFailTheSend) {
    // Must exist before the send, because the callback runs and throws inside it.
    engine::LogCapture log;
    FakeHttpClient client;
    auto request = fu::RequestBase::create(client, "http://example.test/a");
    auto task = request->send([](fu::RequestBase&) { throw std::runtime_error("handler broke"); });
    ASSERT_TRUE(task.isCompleted());
    // The request itself succeeded, so an error in the caller's handler is only logged.
    EXPECT_NO_THROW(task.get());
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "handler broke"));
}
