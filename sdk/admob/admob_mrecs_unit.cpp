/*
 * Shows medium rectangle ads at a configured place, with state kept by ID instead of by unit id.
 * Load replaces the view with a new one, and the answer either hides it or shows, announces and
 * places it, depending on the flag that Show and Hide set. Refreshes after the capping time and
 * retries after failures share one pending timer, changed through replacePending. When it fires,
 * the view is destroyed or a new Load is started directly, and the cycle goes on.
 */
#include "sdk/admob/admob_mrecs_unit.h"

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/qolt_data.h"

namespace sdk {
namespace {
using Action = std::function<void()>;
} // namespace

// The percentages give the centre of the ad and the result is its top left corner, found by taking
// off half of 300 by 250. With 50 and 50 on a 1080 by 1920 screen at 480 dpi, x is 540 * 160 / 480
// - 150 = 30 and y is 960 * 160 / 480 - 125 = 195. Points near the left or top edge come out
// negative; nothing is clamped.
services::AdMobPoint customMrecPoint(Vector2f percent, int screenWidth, int screenHeight, float dpi) {
    const float x = percent.x * static_cast<float>(screenWidth) / 100.0f * 160.0f / dpi - 150.0f;
    const float y = percent.y * static_cast<float>(screenHeight) / 100.0f * 160.0f / dpi - 125.0f;
    return {static_cast<int>(x), static_cast<int>(y)};
}

AdUnitModule& AdUnitModuleMrecs_Admob::Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) {
    AdUnitModule::Init(module, format, unitIds);
    const auto all = _unitIDs();
    // The ID is the place in the full list, not in unitIds: with A, B, C in the list and only C
    // passed in, C gets ID 2. A unit id listed twice gets two IDs, each with its own view.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (std::find(unitIds.begin(), unitIds.end(), all[i]) == unitIds.end()) {
            continue;
        }
        const auto ID = static_cast<std::int32_t>(i);
        _unitObjs[ID] = nullptr;
        // False before Load, so an ad that arrives before the first Show stays hidden.
        _isBannerCurrentlyShows[ID] = false;
        _unitRetryAttemps[ID] = 0.0f;
        _isMrecLoaded[ID] = false;
        _mrecRequest[ID] = std::nullopt;
        Load(ID);
    }
    return *this;
}

services::AdMobPosition AdUnitModuleMrecs_Admob::positionOf(std::int32_t ID) const {
    if (data().MrecsPosition != BannerPosition::Custom) {
        return ConvertBannerPosition(data().MrecsPosition);
    }
    const auto* units = data().units(_adFomart);
    // A missing list or an ID outside it falls back to a default Vector2f instead of reading past
    // the end.
    const Vector2f percent = units && ID >= 0 && static_cast<std::size_t>(ID) < units->size()
                                 ? (*units)[static_cast<std::size_t>(ID)].Position
                                 : Vector2f{};
    const auto& device = *KitEnvironment::current().device;
    return customMrecPoint(percent, device.screenWidth(), device.screenHeight(), device.dpi());
}

void AdUnitModuleMrecs_Admob::Load(std::int32_t ID) {
    const std::string unitId = unitIdOf(ID);
    logStart(unitId);
    auto& view = _unitObjs[ID];
    // The view a retry or a hide replaces would otherwise stay alive, unseen, for the rest of the run.
    if (view && !view->IsDestroyed()) {
        view->Hide();
        view->Destroy();
    }
    // view refers to the map slot, so this stores the new view there, and its callbacks must be
    // bound anew because they belong to the view.
    view = client().CreateBannerView(unitId, services::AdMobAdSize::mediumRectangle(), positionOf(ID));
    view->OnBannerAdLoaded = guarded(Action([this, unitId, ID] { OnAdLoaded(unitId, ID); }));
    view->OnBannerAdLoadFailed = guarded(std::function<void(const services::AdMobError&)>(
        [this, unitId, ID](const services::AdMobError& error) { OnAdLoadFailedEvent(error, unitId, ID); }));
    view->OnAdPaid = guarded(std::function<void(const services::AdMobAdValue&)>(
        [this, unitId](const services::AdMobAdValue& value) { reportPaid(unitId, value); }));
    view->OnAdImpressionRecorded = [] { engine::log::info("Banner view recorded an impression."); };
    view->OnAdClicked = guarded(Action([this, unitId, ID] { reportClick(unitId, ID); }));
    view->OnAdFullScreenContentOpened = guarded(Action([this, unitId, ID] {
        engine::log::info("Banner view full screen content opened.");
        raiseUnit(AdUnitEvent::OnShowed, unitId);
        InvokeCallback(ID, AdUnitState::Open);
    }));
    view->OnAdFullScreenContentClosed = guarded(Action([this, unitId, ID] {
        engine::log::info("Banner view full screen content closed.");
        raiseUnit(AdUnitEvent::OnClosed, unitId);
        InvokeCallback(ID, AdUnitState::Closed);
    }));
    // The new view has no ad yet; IsLoaded stays false until OnAdLoaded sets this again.
    _isMrecLoaded[ID] = false;
    auto& request = _mrecRequest[ID];
    if (!request) {
        request = services::AdMobRequest{};
    }
    view->LoadAd(*request);
}

// Asks the present view for another ad, with the kept request, instead of replacing the view as
// Load does. Without a view nothing is sent.
void AdUnitModuleMrecs_Admob::Reload(std::int32_t ID) {
    auto& request = _mrecRequest[ID];
    if (!request) {
        request = services::AdMobRequest{};
    }
    if (auto& view = _unitObjs[ID]) {
        view->LoadAd(*request);
    }
}

void AdUnitModuleMrecs_Admob::OnAdLoaded(const std::string& unitId, std::int32_t ID) {
    logLoaded();
    raiseUnit(AdUnitEvent::OnLoaded, unitId);
    _unitRetryAttemps[ID] = 0.0f;
    _isMrecLoaded[ID] = true;
    auto& view = _unitObjs[ID];
    // Returning here also skips the refresh timer, so a unit that is not on screen does not go on
    // loading. Show starts the timer later if needed.
    if (data().NO_ADS || !_isBannerCurrentlyShows[ID]) {
        view->Hide();
        return;
    }
    if (!view->IsDestroyed()) {
        view->Show();
        raiseUnit(AdUnitEvent::OnShowed, unitId);
        InvokeCallback(ID, AdUnitState::Open);
    }
    SetPositionMrec(ID);
    if (const auto* provider = cappingProvider(ID); provider && (*provider)() > 0.0f) {
        const double delay = (*provider)();
        onMainThread([this, delay, ID] {
            // The timer is created inside the job, and it takes the place of whatever wait was
            // pending.
            replacePending(timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] { waitReloadAd(0.0, ID); }));
        });
    }
}

void AdUnitModuleMrecs_Admob::OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId,
                                                  std::int32_t ID) {
    logLoadFailed(error);
    raiseUnit(AdUnitEvent::OnLoadFailed, unitId, error.message);
    const double delay = retryDelay(_unitRetryAttemps[ID]);
    // A retry uses the same slot as a refresh, so the two cannot both be pending.
    onMainThread([this, delay, ID] { replacePending(startWaitLoad(delay, ID)); });
}

// There is one wait for the whole module: planning one for ID 1 also cancels a wait for ID 0.
// Passing nullopt cancels without planning anything.
void AdUnitModuleMrecs_Admob::replacePending(std::optional<KitTimers::Id> next) {
    if (waitReloadRoutine) {
        timers_.cancel(*waitReloadRoutine);
    }
    waitReloadRoutine = next;
}

void AdUnitModuleMrecs_Admob::waitReloadAd(double, std::int32_t ID) {
    // The timer has just fired, so its id is dropped first; otherwise the next replacePending
    // would cancel a timer that is already done.
    waitReloadRoutine.reset();
    if (auto& view = _unitObjs[ID]) {
        view->Hide();
        view->Destroy();
    }
    Load(ID);
}

void AdUnitModuleMrecs_Admob::startReloadJob(std::int32_t ID) {
    onMainThread([this, ID] {
        const auto* provider = cappingProvider(ID);
        // A negative capping time or a missing provider becomes 0, which reloads as soon as the
        // timer can run.
        const double delay = provider ? std::max(0.0, static_cast<double>((*provider)())) : 0.0;
        replacePending(timers_.after(KitTimers::Clock::Scaled, delay, [this, ID] { waitReloadAd(0.0, ID); }));
    });
}

bool AdUnitModuleMrecs_Admob::Show(std::int32_t ID, ShowCallback callback, std::string) {
    const bool accepted = AdUnitModule::Show(ID, std::move(callback), {});
    // A repeated Show hands its callback to the base class but stops here, so the unit is not
    // announced as shown a second time.
    if (_isBannerCurrentlyShows[ID]) {
        return accepted;
    }
    _isBannerCurrentlyShows[ID] = true;
    // An ad that loaded while hidden was neither announced nor given a refresh timer by
    // OnAdLoaded, so both are made up for here. If the ad is still loading, OnAdLoaded does it on
    // arrival.
    if (IsLoaded(ID)) {
        raiseUnit(AdUnitEvent::OnShowed, unitIdOf(ID));
        InvokeCallback(ID, AdUnitState::Open);
        if (cappingProvider(ID)) {
            startReloadJob(ID);
        }
    }
    if (auto& view = _unitObjs[ID]) {
        view->Show();
        SetPositionMrec(ID);
    }
    return accepted;
}

void AdUnitModuleMrecs_Admob::Hide(std::int32_t ID) {
    if (auto& view = _unitObjs[ID]) {
        view->Hide();
    }
    _isBannerCurrentlyShows[ID] = false;
    // Ends the pending wait before the possible Load below, so that an old timer does not replace
    // the view again.
    replacePending(std::nullopt);
    // With a capping time of zero or less, a new ad is fetched at once for the next Show. The flag
    // is already false, so it arrives hidden. Without a provider, or with a positive time, the
    // hidden view is kept.
    if (const auto* provider = cappingProvider(ID); provider && (*provider)() <= 0.0f) {
        Load(ID);
    }
}

// The view alone is not enough, because Load creates it before the ad arrives.
bool AdUnitModuleMrecs_Admob::IsLoaded(std::int32_t ID) {
    auto view = _unitObjs.find(ID);
    auto loaded = _isMrecLoaded.find(ID);
    return view != _unitObjs.end() && view->second && loaded != _isMrecLoaded.end() && loaded->second;
}

void AdUnitModuleMrecs_Admob::SetPositionMrec(std::int32_t ID) {
    if (auto& view = _unitObjs[ID]) {
        // The place is worked out again on each call, so it follows the current screen size and
        // settings.
        view->SetPosition(positionOf(ID));
    }
}

services::AdMobBannerView* AdUnitModuleMrecs_Admob::view(std::int32_t ID) const {
    return keptView(_unitObjs, ID);
}

} // namespace sdk
