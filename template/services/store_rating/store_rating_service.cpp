#include "template/services/store_rating/store_rating_service.h"

namespace apptemplate {

engine::Task<void> DummyStoreRatingService::LaunchStoreRating() {
    logService_->LogWithColor("Launch Rating", engine::Color{0.0f, 1.0f, 1.0f, 1.0f});
    co_return;
}

void PelmoraStoreRatingHandler::LaunchStoreRating() {
    engine::fireAndForget(service_->LaunchStoreRating());
    // Set once the launch is started, not when it completes, so the key records a request and not
    // a given rating.
    store_->setString(RatedKey, "TRUE");
}

void RegisterStoreRatingService(framework::di::ContainerBuilder& builder) {
    builder.Register<DummyStoreRatingService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PelmoraStoreRatingHandler>(framework::di::Lifetime::Singleton).AsSelf();
}

} // namespace apptemplate
