/*
 * Checks the simulated store review client, which answers a request and a launch with errors set
 * by the test and counts both. A helper plays the caller: it asks for a flow and launches it only
 * if one was given. The second test passes in an events log and compares the lines written for
 * each step.
 */
#include "engine/prefs/data_folder.h"
#include "services/store/sim_review_client.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace services {
namespace {

// An empty error means success, so the two flags are needed to tell a step that succeeded from one
// that never ran.
struct Outcome {
    bool gotInfo = false;
    ReviewError requestError;
    bool launched = false;
    ReviewError launchError;
};

// Requests a flow and, when it comes, launches it, as a caller of the store does.
Outcome Review(SimReviewClient& client) {
    // The callbacks write to these locals by reference, and info is read straight after the
    // request. This relies on the client answering before each call returns.
    Outcome outcome;
    std::optional<ReviewInfo> info;
    client.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewError e) {
        info = std::move(i);
        outcome.requestError = std::move(e);
    });
    outcome.gotInfo = info.has_value();
    if (info) {
        client.LaunchReviewFlow(*info, [&](ReviewError e) {
            outcome.launched = true;
            outcome.launchError = std::move(e);
        });
    }
    return outcome;
}

TEST(SimReviewClient, AnswersEachStepFromItsScriptAndCountsWhatRan) {
    struct Case {
        ReviewError requestError;
        ReviewError launchError;
        bool gotInfo;
        bool launched;
    };
    // A failed request gives no info, so no launch is tried and the launch count stays 0. A launch
    // that ends in an error still counts as launched.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, true},
        {"PLAY_STORE_NOT_FOUND", std::nullopt, false, false},
        {std::nullopt, "ERROR_NETWORK", true, true},
    };
    for (const auto& c : cases) {
        // A new client for each case starts both counters from zero.
        SimReviewClient client;
        client.requestError = c.requestError;
        client.launchError = c.launchError;
        const Outcome outcome = Review(client);
        EXPECT_EQ(outcome.gotInfo, c.gotInfo);
        EXPECT_EQ(outcome.requestError, c.requestError);
        EXPECT_EQ(outcome.launched, c.launched);
        EXPECT_EQ(outcome.launchError, c.launchError);
        EXPECT_EQ(client.requests(), 1);
        EXPECT_EQ(client.launches(), c.launched ? 1 : 0);
    }
}

TEST(SimReviewClient, WritesEachStepToTheEventsLog) {
    engine::TemporaryFolder folder{"rr-review"};
    const auto file = folder.path() / EventsLog::kFileName;
    // The client and the test share one log, so a stamp set here applies to the lines the client
    // writes next.
    auto log = std::make_shared<EventsLog>(file);
    SimReviewClient client(log);
    Review(client);
    // Set between the two reviews, so only the last line carries an error; the steps without one
    // are written with null.
    client.launchError = "ERROR_NETWORK";
    log->stamp(12, 0.2);
    Review(client);

    // The file is read while the log is still open, so every line must already have been written
    // out.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame":0,"time":0.000,"service":"review","event":"request_review_flow","error":null})",
                         R"({"frame":0,"time":0.000,"service":"review","event":"launch_review_flow","error":null})",
                         R"({"frame":12,"time":0.200,"service":"review","event":"request_review_flow","error":null})",
                         R"({"frame":12,"time":0.200,"service":"review","event":"launch_review_flow","error":"ERROR_NETWORK"})",
                     }));
}

} // namespace
} // namespace services
