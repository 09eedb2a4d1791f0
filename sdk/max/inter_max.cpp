/*
 * Drives interstitial units on top of the shared full-screen steps. Init hands over the handlers
 * and starts the first loads; from then on MAX's callbacks keep the cycle going, since a failed
 * load, a failed display, a click and a dismissal can each lead to another load.
 * interstitialRetryAttempts holds the failed loads in a row for each unit id and sets the length
 * of the waits, while _isUnitShowed follows the ad from display to dismissal.
 */
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"

#include <fmt/format.h>

namespace sdk {
namespace {
const std::string P(CONSTANT::Prefix);
} // namespace

AdUnitModule& AdUnitModuleInter_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    using U = AdUnitModuleInter_Max;
    // The initializer is positional and must keep the field order of Handlers: the loaded,
    // displayed, clicked, hidden and revenue handlers share one signature, so two swapped ones
    // would still compile.
    initUnits(module, format, unitIds, *this,
              Handlers<U>{&U::OnInterstitialLoadedEvent, &U::OnInterstitialFailedEvent,
                          &U::Interstitial_OnAdDisplayedEvent, &U::InterstitialFailedToDisplayEvent,
                          &U::Interstitial_OnAdClickedEvent, &U::OnInterstitialDismissedEvent,
                          &U::Interstitial_OnAdRevenuePaidEvent});
    resetAndLoadAll(interstitialRetryAttempts, unitIds);
    return *this;
}

void AdUnitModuleInter_Max::Load(std::int32_t ID) {
    loadUnit(ID);
}

bool AdUnitModuleInter_Max::IsLoaded(std::int32_t ID) {
    // Evaluated left to right: MAX is asked about the unit only once the ID is valid and the
    // client initialized.
    return CheckID(ID) && max().isInitialized() && isReady(ID);
}

bool AdUnitModuleInter_Max::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    return showTracked(ID, std::move(callback), placement);
}

void AdUnitModuleInter_Max::Hide(std::int32_t ID) {
    // A valid ID throws; an ID that CheckID rejects returns quietly.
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
    // Failures 1, 2 and 3 wait 2, 4 and 8 s; a successful load sets the count back to 0.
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
    // A failed display is not counted as a failed load: after a successful load the count is 0 and
    // the wait 1 s.
    waitLoad(ID, backoff(interstitialRetryAttempts[unitId]));
}

void AdUnitModuleInter_Max::Interstitial_OnAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(P + fmt::format("==> {0} ad clicked <==", enumName(_adFomart)));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Click);
    // The count is read, not raised, and copied into the job, so the wait depends on its value at
    // the click.
    const float failures = interstitialRetryAttempts[unitId];
    onMainThread([this, ID, failures] { waitLoad(ID, backoff(failures)); });
}

void AdUnitModuleInter_Max::OnInterstitialDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib][Orvyn3rdLib]==> Interstitial dismissed <==");
    raise(AdUnitEvent::OnClosed, payload(unitId, info));
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    // Only the report is delayed; the next load is requested at once. The timer keeps the ID and
    // not unitId, since that reference need not outlive this callback.
    delayCallAction(0.2f, [this, ID] {
        InvokeCallback(ID, AdUnitState::Closed);
        InvokeCallback(ID, AdUnitState::Watched);
    });
    Load(ID);
}

void AdUnitModuleInter_Max::Interstitial_OnAdRevenuePaidEvent(const std::string& unitId,
                                                              const services::MaxAdInfo& info) {
    engine::log::info("[Orvyn3rdLib][Orvyn3rdLib]==> Interstitial Paid <==");
    reportPaid(unitId, info);
}

} // namespace sdk
