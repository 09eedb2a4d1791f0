/*
 * Runs banner units on the MAX client. Init subscribes the handlers and creates the views;
 * CreateBanner ends in Load, and MAX answers through the loaded or the failed handler, which
 * schedules the next load where one is due. The visibility map ties both sides together: Show and
 * Hide write it, and the loaded handler applies it after a load unless NO_ADS is set. Init has to
 * run first, because the other methods reach MAX through the client it fetches.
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
constexpr auto kView = services::MaxViewFormat::Banner;
} // namespace

services::MaxAdPosition toMaxPosition(BannerPosition position) {
    if (position == BannerPosition::Custom) {
        return services::MaxAdPosition::Centered;
    }
    // The kit's positions 0 to 8 carry MAX's names in MAX's order.
    return static_cast<services::MaxAdPosition>(static_cast<int>(position));
}

AdUnitModule& AdUnitModuleBanner_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    useClient();
    engine::log::info(fmt::format("{0}==> Init {1}!!! <==", CONSTANT::Prefix, enumName(format)));
    // Subscribing comes before the first CreateBanner, whose load could otherwise report before a
    // handler exists.
    auto& c = max().viewCallbacks(kView);
    subscribe(c.onAdLoaded, [this](auto& id, auto& info) { OnBannerAdLoadedEvent(id, info); });
    subscribe(c.onAdLoadFailed, [this](auto& id, auto& error) { OnBannerAdFailedEvent(id, error); });
    subscribe(c.onAdClicked, [this](auto& id, auto& info) { OnBannerAdClickedEvent(id, info); });
    subscribe(c.onAdRevenuePaid, [this](auto& id, auto& info) { Banner_OnAdRevenuePaidEvent(id, info); });
    // Both maps get every unit before any view is created: a loaded handler that found no entry
    // would read false through operator[] and hide a banner meant to show by default.
    for (const auto& unitId : unitIds) {
        _bannerRetryAttempts[unitId] = 0;
        isBannerCurrentlyShows[unitId] = data().BannerDefaultShow;
    }
    for (const auto& unitId : unitIds) {
        CreateBanner(idOf(unitId));
    }
    return *this;
}

void AdUnitModuleBanner_Max::CreateBanner(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    const std::string unitId = unitIdOf(ID);
    max().createBanner(unitId, toMaxPosition(data().BannerPosition));
    max().setBannerBackgroundColor(unitId, {1.0f, 1.0f, 1.0f, 0.0f});
    if (bridge().CappingTimes().contains(AD_TYPE::Banner)) {
        max().stopAutoRefresh(kView, unitId);
    } else {
        max().startAutoRefresh(kView, unitId);
    }
    const AdUnitData* unit = unitData(ID);
    // A size of 0 or less has no width to divide into: the width is then left to MAX.
    if (data().IsAdptiveBanner && unit && unit->Size.x < 100.0f && unit->Size.x > 0.0f) {
        const auto& device = *KitEnvironment::current().device;
        max().setBannerWidth(unitId, static_cast<float>(device.screenWidth()) / unit->Size.x / max().screenDensity());
    }
    Load(ID);
}

void AdUnitModuleBanner_Max::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("==>Start load {0} {1} <==", enumName(_adFomart), unitId));
    max().loadView(kView, unitId);
}

// The ID plays no part: true means the client is initialized, not that this unit has an ad.
bool AdUnitModuleBanner_Max::IsLoaded(std::int32_t) {
    return max().isInitialized();
}

// The placement argument is not passed on. The view is shown whatever the base step answers; that
// answer only goes back to the caller.
bool AdUnitModuleBanner_Max::Show(std::int32_t ID, ShowCallback callback, std::string) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), std::string());
    const std::string unitId = unitIdOf(ID);
    isBannerCurrentlyShows[unitId] = true;
    max().showView(kView, unitId);
    return accepted;
}

// Only the view disappears: loads go on, and the cleared flag makes the loaded handler hide the
// view again after each of them.
void AdUnitModuleBanner_Max::Hide(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    isBannerCurrentlyShows[unitId] = false;
    max().hideView(kView, unitId);
}

void AdUnitModuleBanner_Max::OnBannerAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad loaded ", CONSTANT::Prefix, enumName(_adFomart)) + unitId + " <==");
    raise(AdUnitEvent::OnLoaded, payload(unitId, info));
    _bannerRetryAttempts[unitId] = 0;
    // The return also skips the timed reload below; the visibility flag keeps its value.
    if (data().NO_ADS) {
        max().hideView(kView, unitId);
        return;
    }
    const std::int32_t ID = idOf(unitId);
    // A provider answering 30 makes the unit load again 30 s of scaled game time after the queued
    // job runs; that load comes back here on success and starts the next wait. No provider, or an
    // answer of 0 or less, schedules nothing.
    if (const auto seconds = cappingSeconds(AD_TYPE::Banner, ID); seconds && *seconds > 0) {
        max().stopAutoRefresh(kView, unitId);
        // The provider is asked again when the job runs: a remote value that changed meanwhile counts. Without
        // a provider by then the first answer stands, so the unit still reloads.
        onMainThread(
            [this, ID, first = *seconds] { waitLoadAd(cappingSeconds(AD_TYPE::Banner, ID).value_or(first), ID); });
    }
    if (isBannerCurrentlyShows[unitId]) {
        max().showView(kView, unitId);
    } else {
        max().hideView(kView, unitId);
    }
}

// OnLoadFailed is raised whether or not a retry follows. With reloading off for banners the
// handler stops there, and the per-network report at the end is not logged.
void AdUnitModuleBanner_Max::OnBannerAdFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error(
        fmt::format(" {0} ==> {1} ad failed to load with error code: ", CONSTANT::Prefix, enumName(_adFomart)) +
        error.message + " <==");
    engine::log::error("Waterfall Name: ");
    engine::log::error(error.waterfall.name + " and Test Name: " + error.waterfall.testName);
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    if (!keepTryReload(AD_TYPE::Banner)) {
        return;
    }
    // Counted before use: the first failure in a row waits 2 s, the second 4 s, the sixth and
    // later ones 64 s. The job carries a copy, so a success that resets the map meanwhile doesn't
    // alter this wait.
    const float failures = ++_bannerRetryAttempts[unitId];
    const std::int32_t ID = idOf(unitId);
    onMainThread([this, ID, failures] { waitLoad(ID, backoff(failures)); });
    std::string responses;
    for (const auto& response : error.waterfall.networkResponses) {
        responses +=
            "\nNetwork -> " + response.mediatedNetwork.value_or("") + "\n...adLoadState: " + response.adLoadState;
        if (response.error) {
            responses += "\n...error: " + *response.error;
        }
    }
    engine::log::error(responses);
}

void AdUnitModuleBanner_Max::OnBannerAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad clicked <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    InvokeCallback(idOf(unitId), AdUnitState::Click);
    TrackingDefault::CheckMaxRev(info);
}

void AdUnitModuleBanner_Max::Banner_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format(" {0} ==> {1} ad paid <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnPaid, payload(unitId, info));
    TrackingDefault::CheckMaxRev(info);
}

} // namespace sdk
