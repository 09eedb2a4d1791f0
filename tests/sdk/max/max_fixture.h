#pragma once

#include "sdk/analytics_kit_fixture.h"
#include "sdk/firebase/fire_base_bridge.h"
#include "sdk/modules/init_.h"

#include <gmock/gmock.h>

namespace sdk::testing {

// The kit with its units on the simulated MAX client and loads answering at once; startMax waits for the
// remote-configuration fetch, so analytics events leave as soon as they are sent.
class MaxFixture : public AnalyticsKitFixture {
protected:
    void SetUp() override {
        max->setLoadLatency(0.0);
        AnalyticsKitFixture::SetUp();
    }

    static std::shared_ptr<QOLT_Data> maxUnits() {
        auto d = std::make_shared<QOLT_Data>();
        for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward, AD_TYPE::MRecs}) {
            d->adUnits[format].AdUnitDatas.push_back(unit(AD_NETWORK::Max, "max-" + enumName(format)));
        }
        return d;
    }

    // Starts the bridge and waits until the unit modules exist, the first loads answered and the fetch is done.
    void startMax(std::shared_ptr<QOLT_Data> config = maxUnits()) {
        start(std::move(config));
        for (int i = 0; i < 30 && !FireBaseBridge::Instant().isFetchDOne(); ++i) {
            frame();
        }
        settle();
        analytics->clear();
        events.clear();
        states.clear();
    }

    AdUnitModule* maxUnit(AD_TYPE format) { return bridge->GetModule(AD_NETWORK::Max).AdUnitModule(format); }

    std::vector<AdUnitState> seen() const {
        std::vector<AdUnitState> out;
        for (const auto& s : states) {
            out.push_back(s.state);
        }
        return out;
    }
    std::vector<AdUnitEvent> raised() const {
        std::vector<AdUnitEvent> out;
        for (const auto& e : events) {
            out.push_back(e.event);
        }
        return out;
    }
    // The frame at which the state first reached the caller, or -1.
    int frameOf(AdUnitState state) const {
        for (const auto& s : states) {
            if (s.state == state) {
                return s.frame;
            }
        }
        return -1;
    }
    std::vector<std::string> analyticsNames() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events()) {
            out.push_back(e.name);
        }
        return out;
    }
};

} // namespace sdk::testing
