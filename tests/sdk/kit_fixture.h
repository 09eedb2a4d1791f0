#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sdk::testing {

inline AdUnitData unit(AD_NETWORK network, std::string id) {
    AdUnitData u;
    u.network = network;
    u.UnitId = std::move(id);
    return u;
}

class FakeSteadyClock : public SteadyClock {
public:
    double nowSeconds() const override { return now; }
    double now = 1000.0;
};

struct StateAt {
    int frame;
    std::int32_t id;
    AdUnitState state;
    bool operator==(const StateAt&) const = default;
};

inline void PrintTo(const StateAt& s, std::ostream* os) {
    *os << "{frame " << s.frame << ", id " << s.id << ", " << enumName(s.state) << "}";
}

struct EventAt {
    int frame;
    AdUnitEvent event;
    Payload datas;
};

// A kit on simulated services in a headless engine, stepped frame by frame: per frame the bridge's routines
// (created first, it updates first), then the dispatcher's one job, then its end-of-frame job while the time
// scale is 0.
class KitFixture : public ::testing::Test {
protected:
    static constexpr double kDelta = 1.0 / 60.0;

    void SetUp() override {
        env.clock = clock;
        env.placeholder = placeholder;
        env.admob = admob;
        env.max = max;
        env.engine = engine.get();
        KitEnvironment::install(env);
    }
    void TearDown() override {
        bridge = nullptr;
        engine.reset();
        KitEnvironment::install(KitEnvironment{});
    }

    // Creates the bridge over the given configuration, as the game's first use does.
    AdBridge& start(std::shared_ptr<QOLT_Data> config) {
        data = std::move(config);
        KitEnvironment::current().data = data;
        bridge = &AdBridge::Instant();
        dispatcher = MainThreadDispatcher::current();
        return *bridge;
    }

    // Destroys the bridge's object, as a scene teardown would.
    void stop() {
        if (bridge) {
            engine->destroyImmediate(bridge->gameObject());
            bridge = nullptr;
        }
    }

    void frame() {
        ++frameNo;
        engine->setTimeScale(timeScale);
        engine->step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    // Steps until the queue is empty (at most n frames).
    void settle(int n = 200) {
        for (int i = 0; i < n && dispatcher->pendingJobs() > 0; ++i) {
            frame();
        }
    }

    ShowCallback recorder() {
        return [this](std::int32_t id, AdUnitState state) { states.push_back({frameNo, id, state}); };
    }
    void listen(AD_TYPE format, AdUnitEvent event) {
        connections.push_back(bridge->AddCallback(format, event, [this, event](AD_NETWORK, const Payload& datas) {
            events.push_back({frameNo, event, datas});
        }));
    }

    static std::shared_ptr<QOLT_Data> oneUnitEach(AD_NETWORK network = AD_NETWORK::Base) {
        auto d = std::make_shared<QOLT_Data>();
        for (AD_TYPE format :
             {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward, AD_TYPE::MRecs, AD_TYPE::Collapse}) {
            d->adUnits[format].AdUnitDatas.push_back(unit(network, "u-" + enumName(format) + "-0"));
        }
        return d;
    }

    engine::LogCapture log;
    std::shared_ptr<FakeSteadyClock> clock = std::make_shared<FakeSteadyClock>();
    std::shared_ptr<services::ScriptedPlaceholderAdClient> placeholder =
        std::make_shared<services::ScriptedPlaceholderAdClient>();
    std::shared_ptr<services::SimAdMobClient> admob = std::make_shared<services::SimAdMobClient>();
    std::shared_ptr<services::SimMaxClient> max = std::make_shared<services::SimMaxClient>();
    KitEnvironment env;
    std::shared_ptr<QOLT_Data> data;
    float timeScale = 1.0f;
    int frameNo = 0;
    std::vector<StateAt> states;
    std::vector<EventAt> events;
    std::vector<engine::Connection> connections;
    // Last, so the kit's objects (and the jobs their queue still runs when it goes) go before what they touch.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    AdBridge* bridge = nullptr;
    MainThreadDispatcher* dispatcher = nullptr;
};

} // namespace sdk::testing
