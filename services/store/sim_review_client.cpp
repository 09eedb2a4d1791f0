/*
 * Answers both review steps inside the call itself, counting and logging each one before its
 * completion runs.
 */
#include "services/store/sim_review_client.h"

#include <nlohmann/json.hpp>

namespace services {

void SimReviewClient::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewError)> done) {
    ++requests_;
    record("request_review_flow", requestError);
    if (requestError) {
        done(std::nullopt, requestError);
        return;
    }
    // Failed requests count too, so a success after one failure gets "sim-review-2".
    done(ReviewInfo{"sim-review-" + std::to_string(requests_)}, std::nullopt);
}

void SimReviewClient::LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewError)> done) {
    ++launches_;
    record("launch_review_flow", launchError);
    done(launchError);
}

void SimReviewClient::record(const char* event, const ReviewError& error) const {
    if (!log_) {
        return;
    }
    nlohmann::ordered_json line;
    line["service"] = "review";
    line["event"] = event;
    // Writes an explicit null on success, so each line has the same three keys.
    line["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
    log_->append(line.dump());
}

} // namespace services
