/*
 * Runs two kinds of AdMob banner, a standing one and a collapsible one, through views that are
 * created on a unit's first load and reused afterwards. Load binds the view's callbacks and sends
 * a request; the answer comes back to OnAdLoaded or OnAdLoadFailedEvent, which raise events and,
 * through a job on the main thread, plan the next load. The standing banner loads from Init and
 * follows a flag per unit that Show and Hide set, so a late answer still respects the last call.
 * The collapsible one has no such flag: Show itself sends the request and the finished load puts
 * the view on screen.
 */
#include "sdk/admob/admob_banner_units.h"

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/qolt_data.h"

namespace sdk {
namespace {
using Action = std::function<void()>;
using PaidAction = std::function<void(const services::AdMobAdValue&)>;
using FailAction = std::function<void(const services::AdMobError&)>;
} // namespace

// --- banner

AdUnitModule& AdUnitModuleBanner_Admob::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    // The entries of a unit are reset before its Load, because Load stores the new view in the
    // same map and a later reset would drop it.
    for (const auto& unitId : unitIds) {
        _unitObjs[unitId] = nullptr;
        _isBannerCurrentlyShows[unitId] = data().BannerDefaultShow;
        _unitRetryAttemps[unitId] = 0.0f;
        Load(idOf(unitId));
    }
    return *this;
}

// The first call for a unit creates the view, later calls only request a new ad for it. Size and
// anchor are therefore fixed at creation; position settings read on later calls do not move the
// view.
void AdUnitModuleBanner_Admob::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    logStart(unitId);
    const auto anchor = ConvertBannerPosition(data().BannerPosition);
    auto& view = _unitObjs[unitId];
    if (!view) {
        const auto& device = *KitEnvironment::current().device;
        // Turns pixels into density-independent units at 160 per inch: a 1080 pixel screen at 480
        // dpi gives 1080 * 160 / 480 = 360. The cast cuts off a fraction.
        const int widthDp = static_cast<int>(static_cast<float>(device.screenWidth()) * 160.0f / device.dpi());
        const auto size = data().IsAdptiveBanner ? services::AdMobAdSize::adaptiveFullWidth(widthDp)
                                                 : services::AdMobAdSize::banner();
        view = client().CreateBannerView(unitId, size, anchor);
        // The callbacks outlive this call, so they hold their own copy of unitId rather than a
        // reference to the local.
        view->OnBannerAdLoaded = guarded(Action([this, unitId] { OnAdLoaded(unitId); }));
        view->OnBannerAdLoadFailed = guarded(
            FailAction([this, unitId](const services::AdMobError& error) { OnAdLoadFailedEvent(error, unitId); }));
        view->OnAdPaid =
            guarded(PaidAction([this, unitId](const services::AdMobAdValue& value) { reportPaid(unitId, value); }));
        view->OnAdClicked = guarded(Action([this, unitId] { reportClick(unitId, idOf(unitId)); }));
        view->OnAdImpressionRecorded = [] { engine::log::info("Banner view recorded an impression."); };
        view->OnAdFullScreenContentOpened = [] { engine::log::info("Banner view full screen content opened."); };
        view->OnAdFullScreenContentClosed = [] { engine::log::info("Banner view full screen content closed."); };
    }
    view->LoadAd(services::AdMobRequest{});
}

// Settles what a finished load means for the screen. With NO_ADS set it hides the view and returns
// before a refresh is planned, so this load starts no further cycle.
void AdUnitModuleBanner_Admob::OnAdLoaded(const std::string& unitId) {
    logLoaded();
    raiseUnit(AdUnitEvent::OnLoaded, unitId);
    _unitRetryAttemps[unitId] = 0.0f;
    auto& view = _unitObjs[unitId];
    if (data().NO_ADS) {
        view->Hide();
        return;
    }
    const std::int32_t ID = idOf(unitId);
    // The capping time is looked up again inside the job, since the provider may be gone or give
    // another value by the time the main thread runs it. A time of zero or less plans no refresh.
    if (const auto* provider = cappingProvider(ID); provider && (*provider)() > 0.0f) {
        onMainThread([this, ID] {
            if (const auto* again = cappingProvider(ID)) {
                startWaitLoad((*again)(), ID);
            }
        });
    }
    // A Show or Hide made while the request was running has only changed the flag for this new ad,
    // so the flag decides here.
    if (_isBannerCurrentlyShows[unitId]) {
        view->Show();
    } else {
        view->Hide();
    }
}

void AdUnitModuleBanner_Admob::OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    logLoadFailed(error);
    raiseUnit(AdUnitEvent::OnLoadFailed, unitId, error.message);
    const double delay = retryDelay(_unitRetryAttemps[unitId]);
    const std::int32_t ID = idOf(unitId);
    // The job carries the delay and ID by value, because error and unitId are references that may
    // be gone when it runs.
    onMainThread([this, delay, ID] { startWaitLoad(delay, ID); });
}

// Does not load anything. Without a view it only sets the flag, and OnAdLoaded shows the banner
// later; if the base class refuses, view and flag stay as they were.
bool AdUnitModuleBanner_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    if (!AdUnitModule::Show(ID, std::move(callback), {})) {
        return false;
    }
    const std::string unitId = unitIdOf(ID);
    if (auto& view = _unitObjs[unitId]) {
        view->Show();
    }
    _isBannerCurrentlyShows[unitId] = true;
    return true;
}

void AdUnitModuleBanner_Admob::Hide(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    if (auto it = _unitObjs.find(unitId); it != _unitObjs.end() && it->second) {
        it->second->Hide();
    }
    // Cleared even when there is no view yet, so that a load still under way ends hidden.
    _isBannerCurrentlyShows[unitId] = false;
}

// Tells whether the view exists, which is the case from the first Load on, before an ad has
// arrived.
bool AdUnitModuleBanner_Admob::IsLoaded(std::int32_t ID) {
    auto it = _unitObjs.find(unitIdOf(ID));
    return it != _unitObjs.end() && it->second != nullptr;
}

services::AdMobBannerView* AdUnitModuleBanner_Admob::view(const std::string& unitId) const {
    return keptView(_unitObjs, unitId);
}

// Uses find because operator[] would insert an entry; an unknown unit counts as not wanted.
bool AdUnitModuleBanner_Admob::wanted(const std::string& unitId) const {
    auto it = _isBannerCurrentlyShows.find(unitId);
    return it != _isBannerCurrentlyShows.end() && it->second;
}

// --- collapsible banner

AdUnitModule& AdUnitModuleCollapse_Admob::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    // No Load here: the first request goes out with the first Show.
    for (const auto& unitId : unitIds) {
        _unitObjs[unitId] = nullptr;
        _unitRetryAttemps[unitId] = 0.0f;
    }
    return *this;
}

void AdUnitModuleCollapse_Admob::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    logStart(unitId);
    const auto anchor = ConvertBannerPosition(data().CollapsePosition);
    auto& view = _unitObjs[unitId];
    if (!view) {
        view = client().CreateBannerView(unitId, services::AdMobAdSize::banner(), anchor);
        view->OnBannerAdLoaded = guarded(Action([this, unitId] { OnAdLoaded(unitId); }));
        view->OnBannerAdLoadFailed = guarded(
            FailAction([this, unitId](const services::AdMobError& error) { OnAdLoadFailedEvent(error, unitId); }));
        view->OnAdPaid =
            guarded(PaidAction([this, unitId](const services::AdMobAdValue& value) { reportPaid(unitId, value); }));
        // The impression is what the caller of Show hears as Watched; a collapsible banner has no
        // separate reward step.
        view->OnAdImpressionRecorded = guarded(Action([this, unitId] {
            InvokeCallback(idOf(unitId), AdUnitState::Watched);
            engine::log::info("Banner view recorded an impression.");
        }));
        view->OnAdClicked = guarded(Action([this, unitId] { reportClick(unitId, idOf(unitId)); }));
        view->OnAdFullScreenContentOpened = guarded(Action([this, unitId] {
            InvokeCallback(idOf(unitId), AdUnitState::Open);
            raise(AdUnitEvent::OnShowed, {unitId});
            engine::log::info("Banner view full screen content opened.");
        }));
        view->OnAdFullScreenContentClosed = guarded(Action([this, unitId] {
            engine::log::info("Banner view full screen content closed.");
            raise(AdUnitEvent::OnClosed, {unitId});
            InvokeCallback(idOf(unitId), AdUnitState::Closed);
        }));
    }
    // Built anew for each load, so that each one carries its own request id even though the view
    // is reused.
    services::AdMobRequest request;
    request.extras["collapsible"] = collapsibleName(anchor);
    request.extras["collapsible_request_id"] = newRequestId();
    view->LoadAd(request);
}

void AdUnitModuleCollapse_Admob::OnAdLoaded(const std::string& unitId) {
    logLoaded();
    raiseUnit(AdUnitEvent::OnLoaded, unitId);
    _unitRetryAttemps[unitId] = 0.0f;
    _unitObjs[unitId]->Show();
}

void AdUnitModuleCollapse_Admob::OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId) {
    logLoadFailed(error);
    raiseUnit(AdUnitEvent::OnLoadFailed, unitId, error.message);
    const double delay = retryDelay(_unitRetryAttemps[unitId]);
    const std::int32_t ID = idOf(unitId);
    // waitReload is shared by all units, so a new failure replaces the wait of another unit: if A
    // fails and then B before A's retry is due, only B's retry is left. Cancelling and storing
    // happen in the same job to keep the two together.
    onMainThread([this, delay, ID] {
        if (waitReload) {
            timers_.cancel(*waitReload);
        }
        waitReload = startWaitLoad(delay, ID);
    });
}

// True means that the base class accepted the call and a request was sent; the banner appears only
// when OnAdLoaded runs.
bool AdUnitModuleCollapse_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    if (!AdUnitModule::Show(ID, std::move(callback), {})) {
        return false;
    }
    Load(ID);
    return true;
}

void AdUnitModuleCollapse_Admob::Hide(std::int32_t ID) {
    if (auto it = _unitObjs.find(unitIdOf(ID)); it != _unitObjs.end() && it->second) {
        it->second->Hide();
    }
}

services::AdMobBannerView* AdUnitModuleCollapse_Admob::view(const std::string& unitId) const {
    return keptView(_unitObjs, unitId);
}

} // namespace sdk
