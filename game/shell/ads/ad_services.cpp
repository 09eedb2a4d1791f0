/*
 * Decides when ads appear and what their states do to the game. Initialize registers the capping
 * times and subscribes to the pause and trigger signals; after that, requests go to the kit either
 * at once or from a detached task that waits for a load. Two countdowns, one started by a trigger
 * and one running through gameplay, both end in ShowInterstitial. The kit's state callbacks then
 * write back to the shared interGameplayCappingTime and to the engine's time scale, which is how a
 * showing ad holds back the gameplay countdown.
 */
#include "game/shell/ads/ad_services.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/shell/ads/firebase_keys.h"

#include <chrono>
#include <fmt/format.h>

namespace game {

namespace {
// Floats of this size are 8 apart, so taking 0.5 off rounds back to the same number. The countdown
// therefore stands still until a Closed state resets it.
constexpr float kHeldBack = 1e8f; // holds the gameplay loop back while an ad shows
}

double AdServices::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

AdServices::AdServices(std::shared_ptr<UserLocalData> userLocalData, std::shared_ptr<framework::SignalBus> signalBus,
                       std::shared_ptr<LocalDataHandleService> local)
    : userLocalData(std::move(userLocalData)), signalBus(std::move(signalBus)), local(std::move(local)) {}

// Cancelling comes first because the detached tasks use this object after each wait. The bus is
// touched only if Initialize subscribed, and it must not keep a pointer to a destroyed service.
AdServices::~AdServices() {
    lifetime_.cancel();
    if (subscribed_) {
        signalBus->TryUnsubscribe<&AdServices::OnPauseShowAOA>(this);
        signalBus->TryUnsubscribe<&AdServices::OnTriggerInter>(this);
    }
}

// Creates the bridge kit on first use. A replacement kit has to be set before Initialize, or the
// capping times are registered on the old one.
IAdKit& AdServices::AdBridge() {
    if (!kit_) {
        kit_ = std::make_shared<BridgeAdKit>();
    }
    return *kit_;
}

bool AdServices::IsReady() {
    return AdBridge().isInitDone();
}

// Does nothing until a runtime with an engine has been injected, so ads can still be requested
// without one.
void AdServices::SetTimeScale(float scale) {
    if (runtime_ && runtime_->engine) {
        runtime_->engine->setTimeScale(scale);
    }
}

void AdServices::Initialize() {
    interGameplayCappingTime = FirebaseKeys::AdsBreakCappingTime();
    engine::log::info(fmt::format("Check AdServices Initialize: {0}", AdBridge().isInitDone() ? "True" : "False"));
    if (FirebaseKeys::ShowAppOpenAd()) {
        // True here means an earlier run was already counted. A run that finds false sets the flag
        // and shows nothing; one that finds true shows the app-open ad.
        if (userLocalData->IsFirstSession) {
            ShowAoa();
        } else {
            userLocalData->IsFirstSession = true;
        }
    }
    // These functions capture nothing, so the kit may keep them longer than this service lives,
    // and each call reads the current setting.
    AdBridge().SetCappingTime([] { return FirebaseKeys::InterCappingTime(); }, sdk::AD_TYPE::Inter, false, 0);
    AdBridge().SetCappingTime([] { return FirebaseKeys::BannerCappingTimeReload(); }, sdk::AD_TYPE::Banner, true, 0);
    signalBus->Subscribe<&AdServices::OnPauseShowAOA>(this);
    signalBus->Subscribe<&AdServices::OnTriggerInter>(this);
    subscribed_ = true;
}

// Waits with no time limit until an ad is loaded or the service is destroyed. The parameters are
// taken by value because they must outlive the caller while the task is suspended.
engine::Task<void> AdServices::ShowWhenLoaded(sdk::AD_TYPE format, std::string placement) {
    const auto token = lifetime_.token();
    auto loaded = [this, format] { return AdBridge().IsAdLoaded(format, 0); };
    co_await engine::waitUntil(loaded, token);
    AdBridge().ShowAd(format, 0, {}, false, std::move(placement), false, false);
}

void AdServices::ShowAoa() {
    engine::fireAndForget(ShowWhenLoaded(sdk::AD_TYPE::Aoa, "show_aoa_open_app"));
}
void AdServices::ShowBanner() {
    engine::fireAndForget(ShowWhenLoaded(sdk::AD_TYPE::Banner, ""));
}

void AdServices::HideBanner() {
    HideIfReady(sdk::AD_TYPE::Banner);
}

void AdServices::ShowMrec() {
    ShowAdByType(sdk::AD_TYPE::MRecs, 0, {}, false, "", false, false);
}

void AdServices::HideMrec() {
    HideIfReady(sdk::AD_TYPE::MRecs);
}

void AdServices::ShowNativeAd() {
    ShowAdByType(sdk::AD_TYPE::Native, 0, {}, false, "", false, false);
}

void AdServices::HideNativeAd() {
    HideIfReady(sdk::AD_TYPE::Native);
}

// A hide asked for before the kit is ready is dropped, not remembered for later.
void AdServices::HideIfReady(sdk::AD_TYPE format) {
    if (IsReady()) {
        AdBridge().HideAd(format, 0);
    }
}

// When the kit is not ready the request is dropped and the callback never runs, so callers must
// not depend on hearing back.
void AdServices::ShowAdByType(sdk::AD_TYPE format, std::int32_t ID, sdk::ShowCallback callback, bool isShowNoAd,
                              std::string placement, bool ignoreCapping, bool allowDuplicate) {
    if (IsReady()) {
        AdBridge().ShowAd(format, ID, std::move(callback), isShowNoAd, std::move(placement), ignoreCapping,
                          allowDuplicate);
    }
}

void AdServices::ShowInterstitial(std::string placement, std::function<void()>) {
    if (!IsReady()) {
        return;
    }
    engine::log::error("Show Ads");
    auto onState = [this, alive = std::weak_ptr<bool>(alive_)](std::int32_t, sdk::AdUnitState state) {
        if (alive.expired()) {
            return;
        }
        switch (state) {
        case sdk::AdUnitState::None:
        case sdk::AdUnitState::Interupt:
            SetTimeScale(1.0f);
            break;
        case sdk::AdUnitState::PreOpen:
            interGameplayCappingTime = kHeldBack;
            break;
        case sdk::AdUnitState::Watched:
            // The sum is made in 64 bits: 120 coins become 150.
            local->SetCurrentCoin(static_cast<std::int64_t>(local->CurrentCoin()) +
                                  static_cast<std::int64_t>(WatchedInterstitialCoins));
            break;
        case sdk::AdUnitState::Closed:
            SetTimeScale(1.0f);
            interGameplayCappingTime = FirebaseKeys::AdsBreakCappingTime();
            break;
        default:
            break;
        }
    };
    AdBridge().ShowAd(sdk::AD_TYPE::Inter, 0, onState, false, std::move(placement), false, false);
}

void AdServices::ShowRewardedAd(std::string placement, std::function<void()> onComplete) {
    if (!IsReady()) {
        return;
    }
    auto onState = [this, alive = std::weak_ptr<bool>(alive_),
                    onComplete = std::move(onComplete)](std::int32_t, sdk::AdUnitState state) {
        if (alive.expired()) {
            return;
        }
        switch (state) {
        case sdk::AdUnitState::None:
        case sdk::AdUnitState::Interupt:
            SetTimeScale(1.0f);
            break;
        case sdk::AdUnitState::PreOpen:
            interGameplayCappingTime = kHeldBack;
            SetTimeScale(0.0f);
            break;
        case sdk::AdUnitState::Watched:
            // Time runs again before the reward is given, so onComplete does not start in a game
            // frozen by PreOpen.
            SetTimeScale(1.0f);
            if (onComplete) {
                onComplete();
            }
            break;
        case sdk::AdUnitState::Closed:
            SetTimeScale(1.0f);
            interGameplayCappingTime = FirebaseKeys::AdsBreakCappingTime();
            break;
        default:
            break;
        }
    };
    AdBridge().ShowAd(sdk::AD_TYPE::Reward, 0, onState, false, std::move(placement), false, false);
}

// Starts a countdown only after the tutorial, with none already running, an ad loaded and the
// capping time passed.
void AdServices::StartInterTrigger() {
    if (!local->tutorialData->TutorialCompleted || isCounting || !AdBridge().IsAdLoaded(sdk::AD_TYPE::Inter, 0) ||
        !AdBridge().checkCappingTime(sdk::AD_TYPE::Inter)) {
        return;
    }
    // Both fields are set before the task starts because its first pass already reads them.
    interTriggerTime = FirebaseKeys::PreloadInterTime();
    isCounting = true;
    engine::fireAndForget(CountingPreloadInter(1.0f));
}

// Signals the remaining time, then takes off one step, and shows the ad only below zero. From 3
// with step 1 it signals 3, 2, 1 and 0, and the ad is requested after three seconds.
engine::Task<void> AdServices::CountingPreloadInter(float step) {
    const auto token = lifetime_.token();
    while (true) {
        signalBus->Fire(AdsInterCountDownSignal{interTriggerTime});
        interTriggerTime -= step;
        if (interTriggerTime < 0.0f) {
            ShowInterstitial("ad_break", nullptr);
            isCounting = false;
            signalBus->Fire<HideInterCountDownSignal>();
            co_return;
        }
        // CountingGameplay clears this flag when it requests its own ad, which ends this countdown
        // unless the same pass already went below zero.
        if (!isCounting) {
            co_return;
        }
        co_await engine::delay(step, engine::TimeKind::Unscaled, token);
    }
}

// Call this once. Each call adds another endless loop on the same counter, and two loops would
// drain it twice as fast.
void AdServices::StartCounting() {
    engine::fireAndForget(CountingGameplay());
}

engine::Task<void> AdServices::CountingGameplay() {
    const auto token = lifetime_.token();
    while (true) {
        signalBus->Fire(AdsInterCountDownSignal{interGameplayCappingTime});
        interGameplayCappingTime -= 0.5f;
        // If the request never reaches PreOpen, the counter stays negative and the next pass asks
        // again half a second later.
        if (interGameplayCappingTime < 0.0f) {
            ShowInterstitial("ad_break", nullptr);
            isCounting = false;
        }
        // Unscaled time keeps the loop ticking while a rewarded ad holds the time scale at zero.
        co_await engine::delay(0.5, engine::TimeKind::Unscaled, token);
    }
}

void AdServices::OnPauseShowAOA(const framework::ApplicationPauseSignal& signal) {
    engine::log::info(std::string("PAUSE STATUS ") + (signal.PauseStatus ? "True" : "False"));
    if (!FirebaseKeys::ShowAoaHideApp()) {
        return;
    }
    if (signal.PauseStatus) {
        timeOutGame = clock_();
        return;
    }
    const double away = clock_() - timeOutGame;
    // With a limit of 30, leaving at 100 and returning at 125 shows nothing, while returning at
    // 130 shows the ad.
    if (away >= static_cast<double>(FirebaseKeys::OpenAppCappingTime())) {
        AdBridge().ShowAd(sdk::AD_TYPE::Aoa, 0, {}, false, "show_aoa_hide_app", false, false);
    }
}

} // namespace game
