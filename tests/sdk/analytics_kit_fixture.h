#pragma once

#include "engine/prefs/data_folder.h"
#include "sdk/kit_fixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace sdk::testing {

// The kit with analytics and attribution on simulated clients and a remote configuration with no values, so
// analytics events leave as soon as the fetch is done.
class AnalyticsKitFixture : public KitFixture {
protected:
    void SetUp() override {
        std::ofstream(folder.path() / "remote.json") << "{}";
        env.remoteConfig = std::make_shared<services::SimRemoteConfigClient>(
            services::SimRemoteConfigClient::Source{folder.path() / "remote.json", {}});
        env.analytics = analytics;
        env.attribution = attribution;
        KitFixture::SetUp();
    }

    // The first analytics event of that name; a failure when none was sent.
    services::AnalyticsEvent named(const std::string& name) const {
        for (const auto& e : analytics->events()) {
            if (e.name == name) {
                return e;
            }
        }
        ADD_FAILURE() << "no event " << name;
        return {};
    }

    engine::TemporaryFolder folder;
    std::shared_ptr<services::SimAnalyticsClient> analytics = std::make_shared<services::SimAnalyticsClient>();
    std::shared_ptr<services::SimAttributionClient> attribution = std::make_shared<services::SimAttributionClient>();
};

} // namespace sdk::testing
