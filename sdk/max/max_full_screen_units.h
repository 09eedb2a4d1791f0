#pragma once

#include "sdk/max/max_unit_module.h"

#include <map>
#include <string>

namespace sdk {

// App-open ads through MAX. The module keeps no placement of the caller's; it never reports Watched.
class AdUnitModuleAoa_Max : public MaxUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleAoa_Max";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    void getIDs(const std::vector<std::string>& unitIds);

private:
    void AppOpen_OnAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void AppOpenOnAdLoadFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
    void AppOpen_OnAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void AppOpen_OnAdDisplayFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error,
                                        const services::MaxAdInfo& info);
    void AppOpen_OnAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnAppOpenDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void AppOpen_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);

    std::map<std::string, float> _AoaRetryAttemps;
};

// Interstitial ads through MAX: Closed and then Watched 0.2 s of game time after the dismissal.
class AdUnitModuleInter_Max : public MaxUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleInter_Max";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    void delayCallAction(float timeDelay, std::function<void()> action);

private:
    void OnInterstitialLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnInterstitialFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
    void Interstitial_OnAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void InterstitialFailedToDisplayEvent(const std::string& unitId, const services::MaxErrorInfo& error,
                                          const services::MaxAdInfo& info);
    void Interstitial_OnAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void Interstitial_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);

    std::map<std::string, float> interstitialRetryAttempts;
};

// Rewarded ads through MAX: after the dismissal Closed, and Watched only when the reward arrived before the
// delayed close report ran.
class AdUnitmoduleReward_Max : public MaxUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitmoduleReward_Max";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    // 0.2 s of game time, or only to the end of the frame while the time scale is 0.
    void delayCallAction(float timeDelay, std::function<void()> action);

private:
    void OnRewardedAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unitId, const services::MaxErrorInfo& error,
                                          const services::MaxAdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unitId, const services::MaxReward& reward,
                                         const services::MaxAdInfo& info);
    void Rewarded_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);

    std::map<std::string, float> _rewardedRetryAttempts;
    bool _isRewarded = false;
};

} // namespace sdk
