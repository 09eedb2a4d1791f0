/*
 * Runs app-open ads through MAX as a cycle of load, show and reload for each ad unit. Init hands
 * over the event handlers and starts the first load of every unit; after that the handlers drive
 * the cycle, with a new load after a close or a failed display and a retry after a failed load.
 * Events go out through raise, and those tied to a showing, from display to close, also reach the
 * caller's callback through InvokeCallback. MAX names units by text id, so handlers use idOf to
 * get the number that Load and InvokeCallback take.
 */
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/max/max_full_screen_units.h"

#include <fmt/format.h>

namespace sdk {

AdUnitModule& AdUnitModuleAoa_Max::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    using U = AdUnitModuleAoa_Max;
    // The handlers are passed on before getIDs starts any load, so they are in place when the
    // first answers come.
    initUnits(module, format, unitIds, *this,
              Handlers<U>{&U::AppOpen_OnAdLoadedEvent, &U::AppOpenOnAdLoadFailedEvent, &U::AppOpen_OnAdDisplayedEvent,
                          &U::AppOpen_OnAdDisplayFailedEvent, &U::AppOpen_OnAdClickedEvent, &U::OnAppOpenDismissedEvent,
                          &U::AppOpen_OnAdRevenuePaidEvent});
    getIDs(unitIds);
    return *this;
}

void AdUnitModuleAoa_Max::getIDs(const std::vector<std::string>& unitIds) {
    for (const auto& unitId : unitIds) {
        // Each unit has its own retry count, so one that keeps failing does not affect the count
        // of another.
        _AoaRetryAttemps[unitId] = 0;
        Load(idOf(unitId));
    }
}

void AdUnitModuleAoa_Max::Load(std::int32_t ID) {
    loadUnit(ID);
}

bool AdUnitModuleAoa_Max::IsLoaded(std::int32_t ID) {
    // CheckID comes first, and isReady is not asked about an id it rejects.
    return CheckID(ID) && isReady(ID);
}

bool AdUnitModuleAoa_Max::Show(std::int32_t ID, ShowCallback callback, std::string) {
    // The caller's third argument is not used: the base class gets an empty text and showUnit gets
    // _placement. The returned value is the base class's answer, not the outcome of the showing,
    // which arrives later through the displayed or display-failed handler.
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), std::string());
    showUnit(ID, _placement);
    return accepted;
}

void AdUnitModuleAoa_Max::Hide(std::int32_t) {
    // Every call throws, so code that hides ads of mixed formats must leave this one out or catch
    // the exception.
    throw NotImplemented("Hide of a MAX app-open ad");
}

void AdUnitModuleAoa_Max::AppOpen_OnAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format("{0}==>Load ad {1} success! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnLoaded, payload(unitId, info));
    // A successful load ends the run of failures, so the next failed load counts from 0 again.
    _AoaRetryAttemps[unitId] = 0;
}

void AdUnitModuleAoa_Max::AppOpenOnAdLoadFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error) {
    engine::log::error(fmt::format("{0}==>Load ad {1}  failed, code: ", CONSTANT::Prefix, enumName(_adFomart)) +
                       error.code + " <==");
    raise(AdUnitEvent::OnLoadFailed, payload(unitId, error.message));
    // The count is looked up by unit id, and a unit not seen before starts at 0. The show callback
    // is not told of a failed load; only OnLoadFailed is raised.
    retryFromMainThread(_AoaRetryAttemps[unitId], unitId);
}

void AdUnitModuleAoa_Max::AppOpen_OnAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format("{0}==>Show ad {1}  success! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnShowed, payload(unitId, info));
    // Set after OnShowed is raised but before the callback runs, so a callback handling Open
    // already sees the flag as true.
    _isUnitShowed = true;
    InvokeCallback(idOf(unitId), AdUnitState::Open);
}

void AdUnitModuleAoa_Max::AppOpen_OnAdDisplayFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error,
                                                         const services::MaxAdInfo&) {
    engine::log::error(fmt::format("{0}==>show ad {1} failed, code: ", CONSTANT::Prefix, enumName(_adFomart)) +
                       error.code + " <==");
    raise(AdUnitEvent::OnShowFailed, payload(unitId, error.message));
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Interupt);
    // A new ad is requested once the callback has heard of the interruption, so that a later Show
    // can have one ready.
    Load(ID);
}

void AdUnitModuleAoa_Max::AppOpen_OnAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format("{0}==>Click ad {1} success! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnClick, payload(unitId, info));
    InvokeCallback(idOf(unitId), AdUnitState::Click);
}

void AdUnitModuleAoa_Max::OnAppOpenDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format("{0}==> ad {1} close! <==", CONSTANT::Prefix, enumName(_adFomart)));
    raise(AdUnitEvent::OnClosed, payload(unitId, info));
    // Cleared between the event and the callback: a listener called during OnClosed still finds
    // the flag set, and the callback handling Closed finds it false.
    _isUnitShowed = false;
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Closed);
    Load(ID);
}

void AdUnitModuleAoa_Max::AppOpen_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info) {
    engine::log::info(fmt::format("{0}==> ad {1} paid! <==", CONSTANT::Prefix, enumName(_adFomart)));
    // Revenue goes to reportPaid alone; the show callback is not invoked here.
    reportPaid(unitId, info);
}

} // namespace sdk
