/*
 * Checks the simulated AdMob client, whose clock moves only when a test calls advance(). Loads and
 * shows are requests that get their answer during a later advance, through the callbacks given by
 * the caller. One test follows latency and scripted fills, the other the life of a rewarded ad
 * from load to a refused second show.
 */
#include "services/admob/sim_admob_client.h"

#include <gtest/gtest.h>

namespace services {
namespace {

struct Outcome {
    std::shared_ptr<AdMobFullScreenAd> ad;
    std::optional<AdMobError> error;
    int answers = 0;
};

// Keeps a reference, so the Outcome must outlive the request. The counter tells no answer yet
// apart from an answer without an ad.
AdMobClient::FullScreenDone record(Outcome& out) {
    return [&out](std::shared_ptr<AdMobFullScreenAd> ad, std::optional<AdMobError> error) {
        out.ad = std::move(ad);
        out.error = std::move(error);
        ++out.answers;
    };
}

TEST(SimAdMobClient, AnswersComeAfterTheLatencyAndFollowTheScriptedFills) {
    SimAdMobClient client;
    client.latency = 0.5;
    // Fills are used up in request order: the first load fails and the second succeeds.
    client.scriptFills("u", {false, true});
    Outcome first, second;
    client.LoadFullScreenAd(AdMobFullScreenFormat::Interstitial, "u", {}, record(first));
    client.LoadFullScreenAd(AdMobFullScreenFormat::Interstitial, "u", {}, record(second));
    // The clock stands at 0.49, just short of the latency of 0.5; the next step takes it to 0.51
    // and releases both answers.
    client.advance(0.49);
    EXPECT_EQ(first.answers + second.answers, 0);
    client.advance(0.02);
    ASSERT_EQ(first.answers, 1);
    ASSERT_EQ(second.answers, 1);
    EXPECT_EQ(first.error->message, "No fill.");
    EXPECT_EQ(first.ad, nullptr);
    ASSERT_NE(second.ad, nullptr);
    EXPECT_FALSE(second.error);
    EXPECT_EQ(client.requestCount("u"), 2u);
}

TEST(SimAdMobClient, AFullScreenAdShowsOnceAndRewardsOnlyWhileOnScreen) {
    SimAdMobClient client;
    Outcome out;
    client.LoadFullScreenAd(AdMobFullScreenFormat::Rewarded, "r", {}, record(out));
    client.advance(0.0);
    ASSERT_NE(out.ad, nullptr);
    std::vector<std::string> seen;
    out.ad->OnAdFullScreenContentOpened = [&] { seen.push_back("opened"); };
    out.ad->OnAdPaid = [&](const AdMobAdValue& v) { seen.push_back("paid " + std::to_string(v.Value)); };
    out.ad->OnAdFullScreenContentClosed = [&] { seen.push_back("closed"); };
    out.ad->OnAdFullScreenContentFailed = [&](const AdMobError&) { seen.push_back("failed"); };
    int rewards = 0;
    out.ad->Show([&] { ++rewards; });
    EXPECT_FALSE(out.ad->CanShowAd());
    auto* ad = client.shownAd();
    EXPECT_EQ(ad, nullptr) << "it opens on the next answer";
    client.advance(0.0);
    ad = client.shownAd();
    ASSERT_NE(ad, nullptr);
    ad->EarnReward();
    // Only the first call counts: this one repeats a reward already earned, and the one after
    // Close() comes too late.
    ad->EarnReward();
    ad->Close();
    ad->EarnReward();
    EXPECT_EQ(rewards, 1);
    // The ad is used up, so this show ends in "failed" on the next advance, with no second
    // "opened" or payment.
    out.ad->Show();
    client.advance(0.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 1200", "closed", "failed"}));
}

} // namespace
} // namespace services
