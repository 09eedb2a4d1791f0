#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "framework/app/application_signals.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"
#include "game/progress/local_data/user_local_data.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/ad_kit.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/signals/ad_signals.h"

#include <functional>
#include <memory>

namespace game {

// The game's ad rules over the kit: a rewarded ad pays only when watched, the triggered interstitial with its
// countdown, the app-open ad at every launch after the first and on return after a time away.
class AdServices : public IAdServices, public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<UserLocalData, framework::SignalBus, LocalDataHandleService>;
    using Interfaces = framework::di::TypeList<IAdServices>;
    // Seconds on a clock that never goes back, for the time spent away.
    using Clock = std::function<double()>;
    static double SteadySeconds();
    static constexpr float WatchedInterstitialCoins = 30.0f;

    AdServices(std::shared_ptr<UserLocalData> userLocalData, std::shared_ptr<framework::SignalBus> signalBus,
               std::shared_ptr<LocalDataHandleService> local);
    ~AdServices() override;

    // The engine whose time scale the ad states set.
    void Inject(std::shared_ptr<framework::UIRuntime> runtime) { runtime_ = std::move(runtime); }
    // Replaces the kit's facade (scripted answers in tests) and the clock of the time away.
    void UseAdKit(std::shared_ptr<IAdKit> kit) { kit_ = std::move(kit); }
    void UseClock(Clock clock) { clock_ = std::move(clock); }

    void Initialize() override;
    bool IsReady();
    IAdKit& AdBridge();

    void ShowAoa() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(std::string placement, std::function<void()> callback) override;
    void ShowRewardedAd(std::string placement, std::function<void()> onComplete) override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowNativeAd() override;
    void HideNativeAd() override;
    void StartInterTrigger() override;
    void StartCounting();
    void ShowAdByType(sdk::AD_TYPE format, std::int32_t ID, sdk::ShowCallback callback, bool isShowNoAd,
                      std::string placement, bool ignoreCapping, bool allowDuplicate);

    bool IsCounting() const { return isCounting; }
    float InterGameplayCappingTime() const { return interGameplayCappingTime; }

private:
    void OnPauseShowAOA(const framework::ApplicationPauseSignal& signal);
    void OnTriggerInter(const TriggerInter&) { StartInterTrigger(); }
    engine::Task<void> ShowWhenLoaded(sdk::AD_TYPE format, std::string placement);
    void HideIfReady(sdk::AD_TYPE format);
    engine::Task<void> CountingPreloadInter(float step);
    engine::Task<void> CountingGameplay();
    void SetTimeScale(float scale);

    std::shared_ptr<UserLocalData> userLocalData;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> local;
    float interGameplayCappingTime = 0.0f;
    float interTriggerTime = 1.0f;
    double timeOutGame = 0.0;
    bool isCounting = false;

    std::shared_ptr<framework::UIRuntime> runtime_;
    std::shared_ptr<IAdKit> kit_;
    Clock clock_ = SteadySeconds;
    bool subscribed_ = false;
    engine::CancellationSource lifetime_;
    // The kit may deliver a show's last state after this service is gone (its queue runs what it holds when it
    // is destroyed); callbacks check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
