#pragma once

#include "services/events/events_log.h"
#include "services/store/review_client.h"

#include <memory>

namespace services {

// A simulated review service: both steps succeed at once unless a test names the error a step fails with. It
// counts the steps and writes each to the events log.
class SimReviewClient : public ReviewClient {
public:
    explicit SimReviewClient(std::shared_ptr<EventsLog> log = nullptr) : log_(std::move(log)) {}

    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewError)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override;

    ReviewError requestError;
    ReviewError launchError;

    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    void record(const char* event, const ReviewError& error) const;

    std::shared_ptr<EventsLog> log_;
    int requests_ = 0;
    int launches_ = 0;
};

} // namespace services
