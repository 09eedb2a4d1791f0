#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "sdk/kit_fixture.h"
#include "sdk/modules/init_admob.h"
#include "services/admob/sim_admob_client.h"

#include <gmock/gmock.h>

namespace sdk::testing {

// The kit with AdMob units, the simulated AdMob client answering once per frame (next frame at no latency).
class AdMobFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        admob->attach(*engine);
        admob->overlays = true;
    }

    // Starts the bridge and steps until AdMob's unit modules exist and their first loads have answered.
    AdBridge& startAdMob(std::shared_ptr<QOLT_Data> config) {
        start(std::move(config));
        frames(2);
        settle();
        return *bridge;
    }

    Init_& admobModule() { return bridge->GetModule(AD_NETWORK::Admob); }
    template <typename T>
    T* unitModule(AD_TYPE format) {
        return dynamic_cast<T*>(admobModule().AdUnitModule(format));
    }

    static std::shared_ptr<QOLT_Data> single(AD_TYPE format, std::string unitId = "u0") {
        auto d = std::make_shared<QOLT_Data>();
        d->adUnits[format].AdUnitDatas.push_back(unit(AD_NETWORK::Admob, std::move(unitId)));
        return d;
    }

    std::vector<AdUnitState> seenStates() const {
        std::vector<AdUnitState> out;
        for (const auto& s : states) {
            out.push_back(s.state);
        }
        return out;
    }
    std::vector<AdUnitEvent> seenEvents() const {
        std::vector<AdUnitEvent> out;
        for (const auto& e : events) {
            out.push_back(e.event);
        }
        return out;
    }
    // Frames at which the unit id was requested, from the simulated client's request log.
    std::size_t requests(const std::string& unitId) const { return admob->requestCount(unitId); }
    // Steps until the unit has been requested n times in all; the frames it took.
    int framesUntilRequests(const std::string& unitId, std::size_t n, int limit = 6000) {
        int taken = 0;
        while (requests(unitId) < n && taken < limit) {
            frame();
            ++taken;
        }
        return taken;
    }

    void listenAll(AD_TYPE format) {
        for (int e = 0; e < static_cast<int>(kAdUnitEventCount); ++e) {
            listen(format, static_cast<AdUnitEvent>(e));
        }
    }
};

} // namespace sdk::testing
