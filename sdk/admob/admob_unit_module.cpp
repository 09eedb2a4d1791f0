/*
 * Holds what the AdMob unit modules share: position conversion, request identifiers, lookups of
 * unit IDs and capping times, event reports and delayed loads. A module passes its numeric ID,
 * which unitIdOf turns into the configured string for requests and events. Failures go through
 * retryDelay for a wait and then startWaitLoad, which calls the module's own Load again.
 */
#include "sdk/admob/admob_unit_module.h"

#include "engine/log/log.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data.h"
#include "sdk/tracking/tracking_default.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <random>

namespace sdk {

services::AdMobAnchor ConvertBannerPosition(BannerPosition position) {
    using A = services::AdMobAnchor;
    switch (position) {
    case BannerPosition::TopLeft:
        return A::TopLeft;
    case BannerPosition::TopRight:
        return A::TopRight;
    case BannerPosition::Centered:
        return A::Center;
    case BannerPosition::BottomLeft:
        return A::BottomLeft;
    case BannerPosition::BottomCenter:
        return A::Bottom;
    case BannerPosition::BottomRight:
        return A::BottomRight;
    // Positions without a case of their own end up at the top centre.
    default:
        return A::Top;
    }
}

std::string collapsibleName(services::AdMobAnchor anchor) {
    using A = services::AdMobAnchor;
    switch (anchor) {
    case A::Top:
        return "top";
    case A::Bottom:
        return "bottom";
    case A::TopLeft:
        return "topleft";
    case A::TopRight:
        return "topright";
    case A::BottomLeft:
        return "bottomleft";
    case A::BottomRight:
        return "bottomright";
    case A::Center:
        return "center";
    }
    return "top";
}

std::string newRequestId() {
    // One generator per thread, seeded once, so concurrent calls share no state and need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Dashes before these digits give the usual 8-4-4-4-12 grouping.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id += '-';
        }
        unsigned value = digit(generator);
        if (i == 12) {
            value = 4; // a version-4 (random) identifier
        } else if (i == 16) {
            // Keeps the two low random bits and sets the top bits to 10, the standard UUID
            // variant, so the digit is 8, 9, a or b. A drawn 13 becomes 8 | 1, which is 9.
            value = 8 | (value & 3);
        }
        id += "0123456789abcdef"[value];
    }
    return id;
}

// Null means no capping time applies: no bridge, no entry for the format or ID, or an empty
// function. Otherwise the pointer leads into the bridge's own table, so call it at once and do not
// keep it.
const std::function<float()>* AdMobUnitModule::cappingProvider(std::int32_t ID) const {
    AdBridge* bridge = AdBridge::current();
    if (!bridge) {
        return nullptr;
    }
    const auto& providers = bridge->CappingTimes();
    auto format = providers.find(_adFomart);
    if (format == providers.end()) {
        return nullptr;
    }
    auto it = format->second.find(ID);
    return it == format->second.end() || !it->second ? nullptr : &it->second;
}

services::AdMobClient& AdMobUnitModule::client() const {
    return *KitEnvironment::current().admob;
}

// An ID outside the list, such as the -1 of a failed lookup, gives an empty string.
std::string AdMobUnitModule::unitIdOf(std::int32_t ID) const {
    const auto ids = _unitIDs();
    return ID >= 0 && static_cast<std::size_t>(ID) < ids.size() ? ids[static_cast<std::size_t>(ID)] : std::string();
}

void AdMobUnitModule::raiseUnit(AdUnitEvent event, const std::string& unitId, KitValue detail) {
    raise(event, {unitId, std::move(detail), _placement});
}

void AdMobUnitModule::onMainThread(std::function<void()> action) {
    // The job holds only a weak reference, so a queued action neither prolongs life_ nor runs once
    // it is gone.
    MainThreadDispatcher::wkr()->AddJob([life = std::weak_ptr<int>(life_), action = std::move(action)] {
        if (!life.expired()) {
            action();
        }
    });
}

void AdMobUnitModule::logStart(const std::string& unitId) const {
    engine::log::info(std::string(CONSTANT::Prefix) + fmt::format("==> Start load {0} ID:", enumName(_adFomart)) +
                      unitId + " <==");
}

void AdMobUnitModule::logLoaded() const {
    engine::log::info(fmt::format("{0}==>Load ad {1}  loaded ", CONSTANT::Prefix, enumName(_adFomart)));
}

void AdMobUnitModule::reportPaid(const std::string& unitId, const services::AdMobAdValue& value) {
    engine::log::info(fmt::format("{0}==> ad {1} paid! <==", CONSTANT::Prefix, enumName(_adFomart)));
    // Listeners get the event before the revenue goes to tracking.
    raiseUnit(AdUnitEvent::OnPaid, unitId, value);
    TrackingDefault::CheckAdMobRev(value);
}

void AdMobUnitModule::reportClick(const std::string& unitId, std::int32_t ID) {
    engine::log::info(fmt::format("{0}==>Click ad {1} success! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raiseUnit(AdUnitEvent::OnClick, unitId);
    InvokeCallback(ID, AdUnitState::Click);
}

// Raises the caller's counter and returns the wait in seconds: 2 after the first failure, 8 after
// the third, 64 from the sixth on. The caller resets the counter after a success.
double AdMobUnitModule::retryDelay(float& failures) {
    failures += 1.0f;
    return std::pow(2.0, static_cast<double>(std::min(6.0f, failures)));
}

void AdMobUnitModule::logLoadFailed(const services::AdMobError& error) const {
    engine::log::error(fmt::format("{0}==>Load ad {1}  failed, code: ", CONSTANT::Prefix, enumName(_adFomart)) +
                       std::to_string(error.code) + " <==");
}

// Keep the returned id if the load may have to be cancelled. Load is virtual, so the derived
// module's version runs.
std::optional<KitTimers::Id> AdMobUnitModule::startWaitLoad(double delay, std::int32_t ID) {
    return timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] { Load(ID); });
}

} // namespace sdk
