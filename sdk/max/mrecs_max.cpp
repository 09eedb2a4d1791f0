/*
 * Keeps the 300 x 250 ad views of MAX loaded and on or off screen as callers ask. Init subscribes
 * to the client's callbacks before it starts the first Load, so the results reach the handlers
 * below. Two maps keyed by unit id carry the state between calls: whether a unit is wanted on
 * screen, which Show and Hide set, and whether its ad has arrived. The load handler reads the
 * first to choose between showing the view and keeping it hidden. With capping times for the
 * format, timed loads through waitReLoad replace the client's auto refresh.
 */
#include "engine/log/log.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"
#include "sdk/max/max_view_units.h"
#include "sdk/tracking/tracking_default.h"

#include <fmt/format.h>

namespace sdk {
namespace {
constexpr auto kView = services::MaxViewFormat::MRec;
} // namespace

PointDp mrecPointFor(Vector2f percent, int screenWidthPx, int screenHeightPx, float dpi) {
    // Half of the 300 x 250 point rectangle comes off, so the position marks its centre. The order of the
    // operations is kept so the 32-bit results match the device's.
    float x = percent.x * static_cast<float>(screenWidthPx);
    // Pixels become points at 160 per inch, then half the width comes off. With 50 percent of 1080
    // pixels at 320 dpi: 540 pixels, 270 points, left edge at 120. At 0 percent the result is
    // -150, which leaves the left half of the view off screen.
    x = x / 100.0f * 160.0f / dpi - 150.0f;
    float y = percent.y * static_cast<float>(screenHeightPx);
    y = y / 100.0f * 160.0f / dpi - 125.0f;
    return {x, y};
}

AdUnitModule& AdUnitModuleMrecs_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    // Has to run first: it stores the module and format that data() and idOf read below.
    AdUnitModule::Init(module, format, unitIds);
    useClient();
    engine::log::info(fmt::format(" {0} ==> Init {1}! <==", CONSTANT::Prefix, enumName(format)));
    auto& c = max().viewCallbacks(kView);
    subscribe(c.onAdLoaded, [this](auto& id, auto& info) { OnMRecAdLoadedEvent(id, info); });
    subscribe(c.onAdLoadFailed, [this](auto& id, auto& error) { OnMRecAdLoadFailedEvent(id, error); });
    subscribe(c.onAdClicked, [this](auto& id, auto& info) { OnMRecAdClickedEvent(id, info); });
    subscribe(c.onAdRevenuePaid, [this](auto& id, auto& info) { MRec_OnAdRevenuePaidEvent(id, info); });
    subscribe(c.onAdExpanded, [this](auto& id, auto& info) { OnMRecAdExpandedEvent(id, info); });
    subscribe(c.onAdCollapsed, [this](auto& id, auto& info) { OnMRecAdCollapsedEvent(id, info); });
    _isBannerCurrentlyShows.clear();
    // The flags of all units are written before any unit loads, because the load handler decides
    // by them whether the view may appear.
    for (const auto& unitId : unitIds) {
        _isBannerCurrentlyShows[unitId] = data().MrecsDefaultShow;
        _isBannerLoaded[unitId] = false;
    }
    for (const auto& unitId : unitIds) {
        // The ID is the position in the format's configured list, not in unitIds. An id that is
        // not in that list gives -1, which Load turns away.
        Load(idOf(unitId));
    }
    return *this;
}

// Creates the view at its configured place and requests an ad for it; the outcome arrives later in
// the loaded or failed handler.
void AdUnitModuleMrecs_Max::Load(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    const std::string unitId = unitIdOf(ID);
    const AdUnitData* unit = unitData(ID);
    // A custom position needs the unit's own coordinates; without unit data the view falls back to
    // the conversion of the configured position.
    if (data().MrecsPosition == BannerPosition::Custom && unit) {
        const auto& device = *KitEnvironment::current().device;
        const PointDp point = mrecPointFor(unit->Position, device.screenWidth(), device.screenHeight(), device.dpi());
        max().createMRec(unitId, point.x, point.y);
    } else {
        max().createMRec(unitId, toMaxPosition(data().MrecsPosition));
    }
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("==>Start load {0} {1} <==", enumName(_adFomart), unitId));
    max().loadView(kView, unitId);
    _isBannerLoaded[unitId] = false;
    _bannerRetryAttempts[unitId] = 0;
}

bool AdUnitModuleMrecs_Max::IsLoaded(std::int32_t ID) {
    // Looks up with find, so that asking about an unknown unit adds no entry to the map.
    auto it = _isBannerLoaded.find(unitIdOf(ID));
    return max().isInitialized() && it != _isBannerLoaded.end() && it->second;
}

bool AdUnitModuleMrecs_Max::hasProviders() const {
    return bridge().CappingTimes().contains(AD_TYPE::MRecs);
}

float AdUnitModuleMrecs_Max::providerSeconds(std::int32_t ID) const {
    return cappingSeconds(AD_TYPE::MRecs, ID).value_or(0.0f);
}

// Hands the refresh over from the client to the kit. With 30 seconds configured, Load runs 30
// scaled seconds later, and if the unit is still wanted the loaded handler comes back here, which
// keeps the cycle going. With 0 no timer starts and Hide does the reload instead.
void AdUnitModuleMrecs_Max::reloadAfterProvider(std::int32_t ID, const std::string& unitId) {
    max().stopAutoRefresh(kView, unitId);
    const float seconds = providerSeconds(ID);
    if (seconds > 0) {
        onMainThread([this, unitId, seconds] { waitReLoad(unitId, seconds); });
    }
}

bool AdUnitModuleMrecs_Max::Show(std::int32_t ID, ShowCallback callback, std::string) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), std::string());
    const std::string unitId = unitIdOf(ID);
    max().showView(kView, unitId);
    // Set even when the base refused the show because nothing was loaded yet: the wish stays
    // recorded and the loaded handler brings the view up.
    _isBannerCurrentlyShows[unitId] = true;
    if (IsLoaded(ID)) {
        raise(AdUnitEvent::OnShowed, payload(unitId, {}));
        InvokeCallback(ID, AdUnitState::Open);
        if (hasProviders()) {
            reloadAfterProvider(ID, unitId);
        }
    }
    return accepted;
}

void AdUnitModuleMrecs_Max::Hide(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    max().hideView(kView, unitId);
    // Must be false before the Load below, or the new ad would show itself on arrival.
    _isBannerCurrentlyShows[unitId] = false;
    if (hasProviders()) {
        max().stopAutoRefresh(kView, unitId);
        // With a positive interval the reload is left to the timer; without one, hiding is the
        // moment to fetch the next ad.
        if (providerSeconds(ID) <= 0) {
            Load(ID);
        }
    }
}

// Requests new content for an existing view; unlike Load it creates no view and leaves the flags
// alone.
void AdUnitModuleMrecs_Max::Reload(const std::string& unitId) {
    max().loadView(kView, unitId);
}

void AdUnitModuleMrecs_Max::waitReLoad(const std::string& unitId, float delay) {
    // Scaled time stands still while the time scale is 0, and so does this wait. The ID is
    // resolved when the timer fires.
    timers_.after(KitTimers::Clock::Scaled, delay, [this, unitId] { Load(idOf(unitId)); });
}

void AdUnitModuleMrecs_Max::OnMRecAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad loaded ", CONSTANT::Prefix, enumName(_adFomart)) + unitId + " <==");
    raise(AdUnitEvent::OnLoaded, payload(unitId, info));
    _bannerRetryAttempts[unitId] = 0;
    _isBannerLoaded[unitId] = true;
    // A unit without an entry reads as false here, so its view stays hidden.
    if (!_isBannerCurrentlyShows[unitId]) {
        max().hideView(kView, unitId);
        return;
    }
    const std::int32_t ID = idOf(unitId);
    max().showView(kView, unitId);
    raise(AdUnitEvent::OnShowed, payload(unitId, {}));
    InvokeCallback(ID, AdUnitState::Open);
    if (!hasProviders()) {
        // Without capping times the client renews the ad by itself, so no timer is needed.
        max().startAutoRefresh(kView, unitId);
        return;
    }
    reloadAfterProvider(ID, unitId);
}

void AdUnitModuleMrecs_Max::OnMRecAdLoadFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error(
        fmt::format(" {0} ==> {1} ad failed to load with error code: ", CONSTANT::Prefix, enumName(_adFomart)) +
        error.code + " <==");
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    const std::int32_t ID = idOf(unitId);
    // A unit that is not wanted on screen fails without a word to the show callback; the
    // OnLoadFailed event is raised either way.
    if (_isBannerCurrentlyShows[unitId]) {
        InvokeCallback(ID, AdUnitState::Interupt);
    }
    if (!keepTryReload(AD_TYPE::MRecs)) {
        return;
    }
    const float failures = ++_bannerRetryAttempts[unitId];
    onMainThread([this, unitId, failures] { waitReLoad(unitId, backoff(failures)); });
}

void AdUnitModuleMrecs_Max::OnMRecAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad clicked <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    InvokeCallback(idOf(unitId), AdUnitState::Click);
}

void AdUnitModuleMrecs_Max::OnMRecAdExpandedEvent(const std::string&, const services::MaxAdInfo&) {
    engine::log::info(fmt::format(" {0} ==> {1} ad expanded! <==", CONSTANT::Prefix, enumName(_adFomart)));
}

void AdUnitModuleMrecs_Max::OnMRecAdCollapsedEvent(const std::string&, const services::MaxAdInfo&) {
    engine::log::info(fmt::format(" {0} ==> {1} ad collapse! <==", CONSTANT::Prefix, enumName(_adFomart)));
}

void AdUnitModuleMrecs_Max::MRec_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad paid <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnPaid, payload(unitId, info));
    TrackingDefault::CheckMaxRev(info);
}

} // namespace sdk
