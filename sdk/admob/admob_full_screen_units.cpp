/*
 * Takes full-screen AdMob ads through a cycle of load, show and reload. Init requests an ad for
 * each unit, onLoadedAd binds its callbacks and stores it in the unit's slot, and Show presents
 * what the slot holds. Closing the ad or failing to display it ends in Load again, while a failed
 * request goes through a timer. The rewarded unit changes only how the ad is presented and the
 * click log; the app-open unit adds an expiry time and its own retry rule. Slots, retry values and
 * the shown flag are shared between the base class and these units.
 */
#include "sdk/admob/admob_full_screen_units.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/qolt_data.h"
#include "sdk/tracking/tracking_default.h"

#include <cmath>
#include <fmt/format.h>

namespace sdk {
namespace {
const std::string P(CONSTANT::Prefix);
} // namespace

AdUnitModule& AdMobFullScreenModule::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    // All slots are cleared before the first Load, so the reset cannot wipe an ad or a failure
    // count that an early answer has already stored.
    for (const auto& unitId : unitIds) {
        _unitObjs[unitId] = nullptr;
        _unitRetryAttemps[unitId] = 0.0f;
    }
    for (const auto& unitId : unitIds) {
        Load(idOf(unitId));
    }
    return *this;
}

void AdMobFullScreenModule::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    logStart(unitId);
    auto& held = _unitObjs[unitId];
    // Calling Load again is harmless to a presentable ad: it stays and no request is sent.
    if (held && held->CanShowAd()) {
        return;
    }
    if (held) {
        // held refers to the map slot itself, so clearing it makes IsLoaded false until the new ad
        // arrives.
        held->Destroy();
        held = nullptr;
    }
    requestAd(unitId);
}

void AdMobFullScreenModule::requestAd(const std::string& unitId) {
    using Done = std::function<void(std::shared_ptr<services::AdMobFullScreenAd>, std::optional<services::AdMobError>)>;
    client().LoadFullScreenAd(clientFormat(), unitId, services::AdMobRequest{},
                              guarded(Done([this, unitId](std::shared_ptr<services::AdMobFullScreenAd> ad,
                                                          std::optional<services::AdMobError> error) {
                                  // The error is tested first and wins if both values are set. An
                                  // answer with neither leaves the slot empty and plans no retry.
                                  if (error) {
                                      OnAdLoadFailedEvent(*error, unitId);
                                  } else if (ad) {
                                      onLoadedAd(unitId, std::move(ad));
                                  }
                              })));
}

// The response text is read and the callbacks are bound before the move, which leaves ad empty.
// Storing comes last, so an ad found in the slot already has its handlers.
void AdMobFullScreenModule::onLoadedAd(const std::string& unitId, std::shared_ptr<services::AdMobFullScreenAd> ad) {
    engine::log::info(fmt::format("{0}==>Load ad {1} success! <==", P, enumName(_adFomart)));
    raiseUnit(AdUnitEvent::OnLoaded, unitId, ad->GetResponseInfo().text());
    _unitRetryAttemps[unitId] = 0.0f;
    subscribe(*ad, unitId);
    _unitObjs[unitId] = std::move(ad);
}

// The handlers hold the unit id but not the ad; a shared pointer to the ad inside its own
// callbacks would keep it alive for good. Several of them call virtual methods, so an override in
// a derived unit is reached without binding again.
void AdMobFullScreenModule::subscribe(services::AdMobFullScreenAd& ad, const std::string& unitId) {
    ad.OnAdPaid = guarded(std::function<void(const services::AdMobAdValue&)>(
        [this, unitId](const services::AdMobAdValue& value) { OnAdPaid(value, unitId); }));
    ad.OnAdClicked = guarded(std::function<void()>([this, unitId] { OnAdClickedEvent(unitId); }));
    ad.OnAdFullScreenContentOpened = guarded(std::function<void()>([this, unitId] { OnAdDisplayedEvent(unitId); }));
    ad.OnAdFullScreenContentClosed = guarded(std::function<void()>([this, unitId] { OnAdDismissedEvent(unitId); }));
    ad.OnAdFullScreenContentFailed = guarded(std::function<void(const services::AdMobError&)>(
        [this, unitId](const services::AdMobError& error) { OnAdDisplayFailedEvent(error, unitId); }));
}

void AdMobFullScreenModule::OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    logLoadFailed(error);
    raiseUnit(AdUnitEvent::OnLoadFailed, unitId, error.message);
    float& failures = _unitRetryAttemps[unitId];
    // Counted before the delay is worked out: the first failure waits 2^1 = 2 seconds, the second
    // 4, and from the sixth on it stays at 2^6 = 64. onLoadedAd sets the count back to zero.
    failures += 1.0f;
    const double delay = std::pow(2.0, static_cast<double>(std::min(6.0f, failures)));
    const std::int32_t ID = idOf(unitId);
    onMainThread([this, delay, ID] { startWaitLoad(delay, ID); });
}

bool AdMobFullScreenModule::IsLoaded(std::int32_t ID) {
    auto it = _unitObjs.find(unitIdOf(ID));
    return it != _unitObjs.end() && it->second && it->second->CanShowAd();
}

// True means that the base class accepted the call, not that an ad opened: with an empty slot
// nothing is presented. Whether the ad really appeared is known from OnAdDisplayedEvent or
// OnAdDisplayFailedEvent.
bool AdMobFullScreenModule::Show(std::int32_t ID, ShowCallback callback, std::string placement) {
    if (!AdUnitModule::Show(ID, std::move(callback), std::move(placement))) {
        return false;
    }
    // A first estimate, taken before presenting; the opened, failed and closed callbacks correct
    // it later.
    _isUnitShowed = IsLoaded(ID);
    if (auto& ad = _unitObjs[unitIdOf(ID)]) {
        present(ID, *ad);
    }
    return true;
}

void AdMobFullScreenModule::present(std::int32_t, services::AdMobFullScreenAd& ad) {
    ad.Show();
}

// A full-screen ad is closed by the user, so this throws for the three units built on this class;
// callers must not treat Hide as available for each format.
void AdMobFullScreenModule::Hide(std::int32_t) {
    throw NotImplementedError("Hide of the AdMob " + enumName(_adFomart) + " unit");
}

// Gives an empty value when the slot is empty, and uses find so that asking about an unknown unit
// adds no slot.
KitValue AdMobFullScreenModule::adDetail(const std::string& unitId) const {
    auto it = _unitObjs.find(unitId);
    if (it == _unitObjs.end() || !it->second) {
        return {};
    }
    return it->second->GetResponseInfo().text();
}

void AdMobFullScreenModule::OnAdDisplayedEvent(const std::string& unitId) {
    engine::log::info(fmt::format("{0}==>Show ad {1}  success! <==", P, enumName(_adFomart)));
    _isUnitShowed = true;
    raiseUnit(AdUnitEvent::OnShowed, unitId, adDetail(unitId));
    InvokeCallback(idOf(unitId), AdUnitState::Open);
}

void AdMobFullScreenModule::OnAdClickedEvent(const std::string& unitId) {
    onClickedLog();
    engine::log::info(fmt::format("{0}==>Click ad {1} success! <==", P, enumName(_adFomart)));
    raiseUnit(AdUnitEvent::OnClick, unitId, adDetail(unitId));
    InvokeCallback(idOf(unitId), AdUnitState::Click);
}

void AdMobFullScreenModule::OnAdDisplayFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    _isUnitShowed = false;
    engine::log::error(fmt::format("{0}==>show ad {1} failed, code: ", P, enumName(_adFomart)) +
                       std::to_string(error.code) + " <==");
    raiseUnit(AdUnitEvent::OnShowFailed, unitId, error.message);
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Interupt);
    // Load keeps the ad if it still reports that it can be shown, and otherwise destroys it and
    // requests another.
    Load(ID);
}

// The order matters: the shown flag drops first, then listeners and the caller hear of the close,
// and the reload comes last. adDetail reads the ad in the slot, which Load may empty.
void AdMobFullScreenModule::OnAdDismissedEvent(const std::string& unitId) {
    engine::log::info(fmt::format("{0}==> ad {1} - ID:{2} close! <==", P, enumName(_adFomart), unitId));
    _isUnitShowed = false;
    raiseUnit(AdUnitEvent::OnClosed, unitId, adDetail(unitId));
    // Copied out early because unitId may belong to a callback stored in the ad, and Load can
    // release that ad. Nothing after Load uses unitId.
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Closed);
    if (reportsWatchedOnClose()) {
        InvokeCallback(ID, AdUnitState::Watched);
    }
    Load(ID);
}

void AdMobFullScreenModule::OnAdPaid(const services::AdMobAdValue& value, const std::string& unitId) {
    engine::log::info(fmt::format("{0}==> ad {1} paid! <==", P, enumName(_adFomart)));
    raiseUnit(AdUnitEvent::OnPaid, unitId, value);
    TrackingDefault::CheckAdMobRev(value);
}

// --- rewarded

void AdUnitModuleReward_Admob::present(std::int32_t ID, services::AdMobFullScreenAd& ad) {
    const std::string unitId = unitIdOf(ID);
    // The caller's callback is copied when the ad is shown, so a later Show that replaces
    // _unitCallback does not redirect this reward.
    ad.Show(guarded(std::function<void()>([this, ID, unitId, callback = _unitCallback] {
        MainThreadDispatcher::wkr()->AddJob([this, life = std::weak_ptr<int>(life_), ID, unitId, callback] {
            // The job may run after the module is gone. The weak token reveals that, and it has to
            // be checked before anything reaches through this.
            if (life.expired()) {
                return;
            }
            // If the caller's callback throws, the error is logged and OnRewarded is not raised.
            // An empty callback is skipped and the event still goes out.
            try {
                if (callback) {
                    callback(ID, AdUnitState::Watched);
                }
            } catch (const std::exception& e) {
                engine::log::exception(e);
                return;
            }
            raise(AdUnitEvent::OnRewarded, {unitId});
        });
    })));
}

void AdUnitModuleReward_Admob::onClickedLog() const {
    engine::log::info(P + "==>Click open/resume success! <==");
}

// --- app-open

std::chrono::system_clock::time_point AdUnitModuleAoa_Admob::now() const {
    return engine().calendar().now();
}

AdUnitModule& AdUnitModuleAoa_Admob::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    for (const auto& unitId : unitIds) {
        // An expiry of now makes the unit count as not loaded, since IsLoaded needs the time to be
        // strictly before it.
        _expireTimes[unitId] = now();
        _unitObjs[unitId] = nullptr;
        // Here the map holds the last delay and not a count of failures; it starts at 1 because
        // doubling zero would never grow.
        _unitRetryAttemps[unitId] = 1.0f;
        Load(idOf(unitId));
    }
    return *this;
}

void AdUnitModuleAoa_Admob::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    logStart(unitId);
    // IsLoaded also checks the expiry, so an ad that is too old is destroyed and requested anew
    // even if the client would still show it.
    if (IsLoaded(ID)) {
        return;
    }
    if (auto& held = _unitObjs[unitId]) {
        held->Destroy();
        held = nullptr;
    }
    engine::log::info("Loading the app open ad.");
    requestAd(unitId);
}

bool AdUnitModuleAoa_Admob::IsLoaded(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    auto it = _unitObjs.find(unitId);
    auto expiry = _expireTimes.find(unitId);
    // The comparison is strict: an ad that arrived at 10:00 counts until just before 14:00 and no
    // longer at 14:00 itself.
    return it != _unitObjs.end() && it->second && expiry != _expireTimes.end() && now() < expiry->second &&
           it->second->CanShowAd();
}

void AdUnitModuleAoa_Admob::onLoadedAd(const std::string& unitId, std::shared_ptr<services::AdMobFullScreenAd> ad) {
    engine::log::info(fmt::format("{0}==>Load ad {1} success! <==", P, enumName(_adFomart)));
    // The load event of this format has no placement slot.
    raise(AdUnitEvent::OnLoaded, {unitId, ad->GetResponseInfo().text()});
    _unitRetryAttemps[unitId] = 1.0f;
    // The lifetime runs from the arrival of the ad, not from the request or the first show.
    _expireTimes[unitId] = now() + kLifetime;
    subscribe(*ad, unitId);
    ad->OnAdImpressionRecorded =
        guarded(std::function<void()>([] { engine::log::info("App open ad recorded an impression."); }));
    _unitObjs[unitId] = std::move(ad);
}

void AdUnitModuleAoa_Admob::OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    engine::log::error("app open ad failed to load an ad with error : " + error.message);
    logLoadFailed(error);
    raiseUnit(AdUnitEvent::OnLoadFailed, unitId, error.message);
    auto keep = data().KeepTryReload.find(AD_TYPE::Aoa);
    // A missing entry is treated like one set to false: the failure is reported and no retry is
    // planned.
    if (keep == data().KeepTryReload.end() || !keep->second) {
        return;
    }
    float& delay = _unitRetryAttemps[unitId];
    // The reference writes the doubled delay back for the next failure: 2, 4, 8 seconds and so on
    // with no upper limit, so the tenth failure in a row waits 1024. A successful load returns it
    // to 1.
    delay *= 2.0f;
    const double wait = delay;
    const std::int32_t ID = idOf(unitId);
    onMainThread([this, wait, ID] { startWaitLoad(wait, ID); });
}

// Goes to the ad directly instead of through present, and leaves _isUnitShowed to the inherited
// handlers for opening and closing.
bool AdUnitModuleAoa_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    if (!AdUnitModule::Show(ID, std::move(callback), {})) {
        return false;
    }
    if (auto& ad = _unitObjs[unitIdOf(ID)]) {
        ad->Show();
    }
    return true;
}

void AdUnitModuleAoa_Admob::OnAdDisplayFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    engine::log::error(fmt::format("{0}==>show ad {1} failed, code: ", P, enumName(_adFomart)) +
                       std::to_string(error.code) + " <==");
    raiseUnit(AdUnitEvent::OnShowFailed, unitId, error.message);
    const std::int32_t ID = idOf(unitId);
    InvokeCallback(ID, AdUnitState::Interupt);
    // An ad that is still within its lifetime and can be shown survives this call; otherwise a new
    // request starts.
    Load(ID);
}

void AdUnitModuleAoa_Admob::onClickedLog() const {
    engine::log::info(P + "==>Click open/resume success! <==");
}

} // namespace sdk
