#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"
#include "sdk/tracking/tracking_default.h"

#include <fmt/format.h>

namespace sdk {
namespace {
constexpr auto kFormat = services::MaxFullScreenFormat::Interstitial;
const std::string P(CONSTANT::Prefix);
} // namespace

AdUnitModule& AdUnitModuleInter_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    useClient();
    engine::log::info(fmt::format("==> {0} Ad {1} init! <==", CONSTANT::Prefix, enumName(format)));
    auto& c = max().callbacks(kFormat);
    subscribe(c.onAdLoaded, [this](auto& id, auto& info) { OnInterstitialLoadedEvent(id, info); });
    subscribe(c.onAdLoadFailed, [this](auto& id, auto& error) { OnInterstitialFailedEvent(id, error); });
    subscribe(c.onAdDisplayed, [this](auto& id, auto& info) { Interstitial_OnAdDisplayedEvent(id, info); });
    subscribe(c.onAdDisplayFailed,
              [this](auto& id, auto& error, auto& info) { InterstitialFailedToDisplayEvent(id, error, info); });
    subscribe(c.onAdClicked, [this](auto& id, auto& info) { Interstitial_OnAdClickedEvent(id, info); });
    subscribe(c.onAdHidden, [this](auto& id, auto& info) { OnInterstitialDismissedEvent(id, info); });
    subscribe(c.onAdRevenuePaid, [this](auto& id, auto& info) { Interstitial_OnAdRevenuePaidEvent(id, info); });
    for (const auto& unitId : unitIds) {
        interstitialRetryAttempts[unitId] = 0;
    }
    for (const auto& unitId : unitIds) {
        Load(idOf(unitId));
    }
    return *this;
}

void AdUnitModuleInter_Max::Load(std::int32_t ID) {
    if (!CheckID(ID)) {
        return;
    }
    const std::string unitId = unitIdOf(ID);
    engine::log::info(P + fmt::format("==>Start load {0} {1} <==", enumName(_adFomart), unitId));
    max().loadAd(kFormat, unitId);
}

bool AdUnitModuleInter_Max::IsLoaded(std::int32_t ID) {
    return CheckID(ID) && max().isInitialized() && max().isAdReady(kFormat, unitIdOf(ID));
}

bool AdUnitModuleInter_Max::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), placement);
    _isUnitShowed = IsLoaded(ID);
    max().showAd(kFormat, unitIdOf(ID), placement);
    return accepted;
}

void AdUnitModuleInter_Max::Hide(std::int32_t ID) {
    if (CheckID(ID)) {
        throw NotImplemented("Hide of a MAX interstitial");
    }
}

void AdUnitModuleInter_Max::delayCallAction(float timeDelay, std::function<void()> action) {
    timers_.after(KitTimers::Clock::Scaled, timeDelay, std::move(action));
}

void AdUnitModuleInter_Max::OnInterstitialLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib]==> Interstitial loaded <==");
    raise(AdUnitEvent::OnLoaded, payload(unitId, info));
    interstitialRetryAttempts[unitId] = 0;
}

void AdUnitModuleInter_Max::OnInterstitialFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error("[Orvyn3rdLib]==> Interstitial failed to load with error code: " + error.code + " <==");
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    if (!keepTryReload(AD_TYPE::Inter)) {
        return;
    }
    const float failures = ++interstitialRetryAttempts[unitId];
    waitLoad(idOf(unitId), backoff(failures));
}

void AdUnitModuleInter_Max::Interstitial_OnAdDisplayedEvent(const std::string& unitId,
                                                            const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib]==> Interstitial show! <==");
    raise(AdUnitEvent::OnShowed, payload(unitId, info));
    _isUnitShowed = true;
    InvokeCallback(idOf(unitId), AdUnitState::Open);
}

void AdUnitModuleInter_Max::InterstitialFailedToDisplayEvent(const std::string& unitId,
                                                             const services::MaxErrorInfo& error,
                                                             const services::MaxAdInfo&) {
    engine::log::error("[Orvyn3rdLib]==> Interstitial failed to display with error code: " + error.code + " <==");
    raise(AdUnitEvent::OnShowFailed, payload(unitId, error.message));
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Interupt);
    waitLoad(ID, backoff(interstitialRetryAttempts[unitId]));
}

void AdUnitModuleInter_Max::Interstitial_OnAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(P + fmt::format("==> {0} ad clicked <==", enumName(_adFomart)));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Click);
    const float failures = interstitialRetryAttempts[unitId];
    onMainThread([this, ID, failures] { waitLoad(ID, backoff(failures)); });
}

void AdUnitModuleInter_Max::OnInterstitialDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib][Orvyn3rdLib]==> Interstitial dismissed <==");
    raise(AdUnitEvent::OnClosed, payload(unitId, info));
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    delayCallAction(0.2f, [this, ID] {
        InvokeCallback(ID, AdUnitState::Closed);
        InvokeCallback(ID, AdUnitState::Watched);
    });
    Load(ID);
}

void AdUnitModuleInter_Max::Interstitial_OnAdRevenuePaidEvent(const std::string& unitId,
                                                              const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib][Orvyn3rdLib]==> Interstitial Paid <==");
    raise(AdUnitEvent::OnPaid, payload(unitId, info));
    TrackingDefault::CheckMaxRev(info);
}

} // namespace sdk
