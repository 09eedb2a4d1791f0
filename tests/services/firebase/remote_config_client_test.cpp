/*
 * Runs the simulated remote configuration client against a local HTTP server, once with a good
 * document and once with a server error. The fetch reports its outcome through a callback, and a
 * promise carries that back to the waiting test.
 */
#include "engine/web/test_server.h"
#include "services/firebase/remote_config_client.h"

#include <future>
#include <gtest/gtest.h>

namespace services {
namespace {

TEST(SimRemoteConfigClientTest, FetchesTheDocumentFromAConfiguredAddressOnItsWorker) {
    engine::testing::TestServer server;
    server.server.Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
        // One value is a number and the other a string; both are expected back as strings, "25"
        // and "true".
        res.set_content(R"({"inter_capping_time": 25, "show_native": "true"})", "application/json");
    });
    server.start();
    SimRemoteConfigClient client({{}, server.url("/remote.json")});
    std::promise<TaskOutcome> outcome;
    client.fetch(0.0, [&](TaskOutcome o) { outcome.set_value(o); });
    // Blocks until the callback has run, so the client's state is read only after the fetch has
    // ended.
    EXPECT_EQ(outcome.get_future().get(), TaskOutcome::Completed);
    EXPECT_EQ(client.info().status, LastFetchStatus::Success);
    EXPECT_TRUE(client.allValues().empty()) << "nothing is active before activation";
    client.activate([] {});
    EXPECT_EQ(client.allValues(), (RemoteValues{{"inter_capping_time", "25"}, {"show_native", "true"}}));
}

TEST(SimRemoteConfigClientTest, AnAddressThatFailsFaultsTheFetch) {
    engine::testing::TestServer server;
    // The server does answer, so this covers a bad status and not a failed connection.
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.start();
    SimRemoteConfigClient client({{}, server.url("/missing")});
    std::promise<TaskOutcome> outcome;
    client.fetch(0.0, [&](TaskOutcome o) { outcome.set_value(o); });
    EXPECT_EQ(outcome.get_future().get(), TaskOutcome::Faulted);
    EXPECT_EQ(client.info().reason, FetchFailureReason::Error);
}

} // namespace
} // namespace services
