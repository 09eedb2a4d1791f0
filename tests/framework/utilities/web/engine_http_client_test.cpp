/*
 * Sends requests through the real web client to a local test server and checks that the answers
 * come back by way of the main queue. The client hands each finished job to the posting function
 * it was given, and the test runs that queue until the task completes.
 */
#include "engine/web/test_server.h"
#include "framework/main_queue.h"
#include "framework/utilities/web/engine_http_client.h"
#include "framework/utilities/web/request_base.h"

#include <functional>
#include <gtest/gtest.h>

namespace fu = framework::utilities;

using framework::testing::MainQueue;

TEST(EngineHttpClient, CarriesRequestsOverTheEngineWebClientAndAnswersOnTheMainQueue) {
    engine::testing::TestServer server;
    // Echoes the Accept header, so the body proves that the request's headers arrive.
    server.server.Get("/ok", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Accept"), "text/plain");
    });
    server.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "application/json");
    });
    server.start();

    // Declared before the web client so that it is destroyed after it, as jobs are posted here.
    MainQueue main;
    engine::AsyncWebClient web;
    fu::EngineHttpClient client(web, [&](std::function<void()> job) { main.post(std::move(job)); });

    struct Case {
        std::shared_ptr<fu::RequestBase> request;
        long status;
        std::string body;
        bool succeeded;
    };
    // The delete row ends with status 0, meaning no HTTP answer, unlike the 404 of an unknown
    // path. Both count as failures.
    std::vector<Case> cases = {
        {fu::RequestBase::create(client, server.url("/ok")), 200, "*/*", true},
        {fu::RequestBase::create(client, server.url("/missing")), 404, "", false},
        {fu::RequestBase::create(client, server.url("/echo"), "{\"a\":1}", fu::RequestBase::RequestType::Post), 200,
         "{\"a\":1}", true},
        {fu::RequestBase::create(client, server.url("/ok"), "x", fu::RequestBase::RequestType::Delete), 0, "", false},
    };
    for (auto& c : cases) {
        bool done = false;
        bool failed = false;
        auto task = c.request->send([&](fu::RequestBase&) { done = true; }, [&](fu::RequestBase&) { failed = true; });
        // Runs the queued jobs here on the test's thread. The callbacks refer to the two flags
        // above, which must outlive them.
        ASSERT_TRUE(main.runUntil([&] { return task.isCompleted(); }));
        EXPECT_EQ(c.request->responseCode(), c.status);
        EXPECT_EQ(c.request->response(), c.body);
        EXPECT_EQ(done, c.succeeded);
        EXPECT_EQ(failed, !c.succeeded);
    }
}
