#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

// What the store hands back for one review flow; the flow is launched with it.
struct ReviewInfo {
    std::string flowId;
};

// The name of the store's error, when a step failed.
using ReviewError = std::optional<std::string>;

// The store's in-app review service. Each step answers through its completion, on the main thread.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // Answers with the flow's information, or with an error and no information.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewError)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
};

} // namespace services
