/*
 * Sends real HTTP requests through RequestBase to a server started inside the test and checks what
 * arrived, what came back and which action ran. The fixture registers the routes and counts calls
 * of the done and fail actions. Expectations follow Send directly with no waiting, so they rely on
 * the request being finished and its action called before Send returns. The last test needs no
 * server: it checks the arithmetic of MemoryChecker.
 */
#include "engine/log/log.h"
#include "engine/web/test_server.h"
#include "sdk/lib/memory_checker.h"
#include "sdk/lib/request_base.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace sdk::Lib {
namespace {

class Request : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server;
        // Echoes the request's headers and body, joined by bars, so a test can read from the
        // response what was really sent.
        s.Post("/login", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("x-access-token", "tok-1");
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("Accept") + "|" +
                                req.get_header_value("X-App") + "|" + req.body,
                            "application/json");
        });
        s.Put("/item", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The routes are registered before the server starts to answer.
        server.start();
    }

    engine::LogCapture log;
    engine::testing::TestServer server;
    int done = 0;
    int failed = 0;
    RequestBase::Action onDone = [this](RequestBase&) { ++done; };
    RequestBase::Action onFail = [this](RequestBase&) { ++failed; };
};

TEST_F(Request, SendsJsonWithItsMethodAndHeadersAndReadsTheAnswer) {
    RequestBase request(server.url("/login"), R"({"user":"rat"})", RequestBase::RequestType::POST);
    request.setHeader("X-App", "ratgame").Send(onDone, onFail);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.responseCode(), 200);
    // In the echo's order: Content-Type, Accept, X-App, then the body. The first two were not set
    // by the test, so they come from RequestBase.
    EXPECT_EQ(request.response(), R"(application/json|application/json|ratgame|{"user":"rat"})");
    EXPECT_EQ(request.access_token(), "tok-1");
    // The server wrote the header name in lower case, so this lookup must ignore case.
    EXPECT_EQ(request.getResHeader("X-ACCESS-TOKEN"), "tok-1");

    RequestBase put(server.url("/item"), "{}", RequestBase::RequestType::PUT);
    put.Send(onDone, onFail);
    EXPECT_EQ(put.response(), "{}");
}

TEST_F(Request, AnHttpErrorCallsOnFailAfterTheFailLineWithoutTheQueryString) {
    RequestBase request(server.url("/missing?token=secret"));
    request.Send(onDone, onFail);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(request.responseCode(), 404);
    // The logged URL stops before the question mark, so the token in the query does not reach the
    // log.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "send request--> " + server.url("/missing") + "---- FAIL!!! \n ProtocolError\n "));
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(Request, AThrowingActionIsLoggedAndTheSendStillCompletes) {
    RequestBase request(server.url("/login"), "{}", RequestBase::RequestType::POST);
    // An exception from the done action must stay inside Send, which still returns the same
    // request. It is not treated as a failed request either, so onFail stays uncalled.
    RequestBase& same = request.Send([](RequestBase&) { throw std::runtime_error("boom"); }, onFail);
    EXPECT_EQ(&same, &request);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "request--> " + server.url("/login") + "---- invoke done error: \n boom"));
    EXPECT_EQ(failed, 0);
}

TEST_F(Request, AnEmptyBodyBuildsNoRequestAndSendingItFails) {
    RequestBase request(server.url("/login"), "", RequestBase::RequestType::POST);
    request.Send(onDone, onFail);
    EXPECT_EQ(failed, 1);
    // The login route would have answered 200, so a code of 0 shows that no answer was received.
    EXPECT_EQ(request.responseCode(), 0);
}

TEST(MemoryCheckerTest, CountsUsedMemoryInWholeUnitsOfTenMebibytes) {
    // The difference of 2,000,000,000 bytes divided by 10,485,760 is about 190.7, and the fraction
    // is dropped. The next case is one byte short of a single unit and gives 0.
    EXPECT_EQ(MemoryChecker::usedRamFrom(3'000'000'000, 1'000'000'000), 190);
    EXPECT_EQ(MemoryChecker::usedRamFrom(10485759, 0), 0);
    EXPECT_EQ(MemoryChecker::GetUsedRAM(), 0) << "no Android memory figures here";
}

} // namespace
} // namespace sdk::Lib
