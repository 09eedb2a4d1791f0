#include "engine/web/test_server.h"
#include "framework/utilities/web/engine_http_client.h"
#include "framework/utilities/web/request_base.h"

#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace fu = framework::utilities;

namespace {
// Stands in for the main loop: jobs posted from the worker wait here until the test runs them.
class MainQueue {
public:
    void post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Runs posted jobs until `until` holds, waiting for the worker in between.
    template <class Pred>
    bool runUntil(Pred until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!until() && std::chrono::steady_clock::now() < deadline) {
            std::deque<std::function<void()>> jobs;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(jobs_);
            }
            for (auto& job : jobs) {
                job();
            }
            std::this_thread::yield();
        }
        return until();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
};
} // namespace

TEST(EngineHttpClient, CarriesRequestsOverTheEngineWebClientAndAnswersOnTheMainQueue) {
    engine::testing::TestServer server;
    server.server.Get("/ok", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Accept"), "text/plain");
    });
    server.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.body, "application/json");
    });
    server.start();

    MainQueue main;
    engine::AsyncWebClient web;
    fu::EngineHttpClient client(web, [&](std::function<void()> job) { main.post(std::move(job)); });

    struct Case {
        std::shared_ptr<fu::RequestBase> request;
        long status;
        std::string body;
        bool succeeded;
    };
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
        ASSERT_TRUE(main.runUntil([&] { return task.isCompleted(); }));
        EXPECT_EQ(c.request->responseCode(), c.status);
        EXPECT_EQ(c.request->response(), c.body);
        EXPECT_EQ(done, c.succeeded);
        EXPECT_EQ(failed, !c.succeeded);
    }
}
