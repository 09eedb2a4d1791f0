/*
 * Connects the MAX unit modules to the kit: lookups translate IDs and read settings, and helpers
 * postpone work by timer, main-thread queue or end of frame. A postponed load returns to the
 * concrete module through the virtual Load. useClient must run before max(), which dereferences
 * the client.
 */
#include "sdk/max/max_unit_module.h"

#include "engine/core/engine.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data.h"
#include "sdk/modules/init_.h"

#include <algorithm>
#include <cmath>

namespace sdk {

AdBridge& MaxUnitModule::bridge() const {
    return _moduleSDK->AdManager();
}

void MaxUnitModule::useClient() {
    client_ = KitEnvironment::current().max;
}

std::string MaxUnitModule::unitIdOf(std::int32_t ID) const {
    const auto ids = _unitIDs();
    // An ID outside the list, negative ones included, yields an empty string.
    return ID >= 0 && static_cast<std::size_t>(ID) < ids.size() ? ids[static_cast<std::size_t>(ID)] : std::string();
}

const AdUnitData* MaxUnitModule::unitData(std::int32_t ID) const {
    const auto* units = data().units(_adFomart);
    if (!units || ID < 0 || static_cast<std::size_t>(ID) >= units->size()) {
        return nullptr;
    }
    return &(*units)[static_cast<std::size_t>(ID)];
}

Payload MaxUnitModule::payload(const std::string& unitId, KitValue detail) const {
    return {unitId, std::move(detail), _placement};
}

bool MaxUnitModule::keepTryReload(AD_TYPE format) const {
    const auto& map = data().KeepTryReload;
    auto it = map.find(format);
    // A format missing from the map counts as off.
    return it != map.end() && it->second;
}

float MaxUnitModule::backoff(float failures) {
    return std::pow(2.0f, std::min(6.0f, failures));
}

void MaxUnitModule::waitLoad(std::int32_t ID, float delay) {
    timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] { Load(ID); });
}

std::optional<float> MaxUnitModule::cappingSeconds(AD_TYPE format, std::int32_t ID) const {
    const auto& capping = bridge().CappingTimes();
    const auto providers = capping.find(format);
    if (providers == capping.end()) {
        return std::nullopt;
    }
    const auto provider = providers->second.find(ID);
    // Calling an empty std::function would throw, so it counts as no provider.
    if (provider == providers->second.end() || !provider->second) {
        return std::nullopt;
    }
    return provider->second();
}

void MaxUnitModule::onMainThread(std::function<void()> work) {
    // The job holds a weak reference, so waiting in the queue does not keep life_ alive, and the
    // work is skipped once it has expired.
    MainThreadDispatcher::wkr()->AddJob([life = std::weak_ptr<int>(life_), work = std::move(work)] {
        if (!life.expired()) {
            work();
        }
    });
}

void MaxUnitModule::atEndOfFrame(std::function<void()> work) {
    if (!endOfFrameHook_.connected()) {
        endOfFrameHook_ = engine().addPhaseHook(engine::FramePhase::EndOfFrame, [this] {
            // The list is moved out first: work that calls atEndOfFrame while running lands in the
            // emptied list and waits for the next run, instead of growing the vector being
            // iterated.
            auto due = std::move(endOfFrame_);
            endOfFrame_.clear();
            for (auto& w : due) {
                w();
            }
        });
    }
    endOfFrame_.push_back(std::move(work));
}

} // namespace sdk
