#pragma once

#include "services/store/review_client.h"

#include <memory>
#include <stdexcept>

namespace game {

// Hands out the review client the rate-us popup asks for each review. The store's review service is one per
// run, so every client made here is that service; the composition takes it from the kit's environment.
class ReviewClientFactory {
public:
    explicit ReviewClientFactory(std::shared_ptr<services::ReviewClient> service) : service_(std::move(service)) {
        if (!service_) {
            throw std::invalid_argument("ReviewClientFactory needs a review service");
        }
    }

    std::shared_ptr<services::ReviewClient> Create() const { return service_; }

private:
    std::shared_ptr<services::ReviewClient> service_;
};

} // namespace game
