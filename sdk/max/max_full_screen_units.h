#pragma once

#include "sdk/max/max_unit_module.h"

#include <map>
#include <string>

namespace sdk {

// What the three full-screen MAX units do the same: subscribe their handlers to their format's callbacks, load,
// show, retry a failed load from the main-thread queue and report a paid impression.
class MaxFullScreenUnit : public MaxUnitModule {
protected:
    explicit MaxFullScreenUnit(services::MaxFullScreenFormat format) : maxFormat_(format) {}

    // A unit's handler of each callback its format shares with the other two.
    template <typename Unit>
    struct Handlers {
        void (Unit::*loaded)(const std::string&, const services::MaxAdInfo&);
        void (Unit::*loadFailed)(const std::string&, const services::MaxErrorInfo&);
        void (Unit::*displayed)(const std::string&, const services::MaxAdInfo&);
        void (Unit::*displayFailed)(const std::string&, const services::MaxErrorInfo&, const services::MaxAdInfo&);
        void (Unit::*clicked)(const std::string&, const services::MaxAdInfo&);
        void (Unit::*hidden)(const std::string&, const services::MaxAdInfo&);
        void (Unit::*revenuePaid)(const std::string&, const services::MaxAdInfo&);
    };

    // The base step, the client, the init line and the handlers.
    template <typename Unit>
    void initUnits(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds, Unit& unit,
                   const Handlers<Unit>& h) {
        AdUnitModule::Init(module, format, unitIds);
        useClient();
        logInit(format);
        auto& c = callbacks();
        subscribe(c.onAdLoaded, [&unit, f = h.loaded](auto& id, auto& info) { (unit.*f)(id, info); });
        subscribe(c.onAdLoadFailed, [&unit, f = h.loadFailed](auto& id, auto& error) { (unit.*f)(id, error); });
        subscribe(c.onAdDisplayed, [&unit, f = h.displayed](auto& id, auto& info) { (unit.*f)(id, info); });
        subscribe(c.onAdDisplayFailed,
                  [&unit, f = h.displayFailed](auto& id, auto& error, auto& info) { (unit.*f)(id, error, info); });
        subscribe(c.onAdClicked, [&unit, f = h.clicked](auto& id, auto& info) { (unit.*f)(id, info); });
        subscribe(c.onAdHidden, [&unit, f = h.hidden](auto& id, auto& info) { (unit.*f)(id, info); });
        subscribe(c.onAdRevenuePaid, [&unit, f = h.revenuePaid](auto& id, auto& info) { (unit.*f)(id, info); });
    }

    services::MaxFullScreenCallbacks& callbacks() const { return max().callbacks(maxFormat_); }
    // Every counter to 0 first, then every unit loads.
    void resetAndLoadAll(std::map<std::string, float>& failures, const std::vector<std::string>& unitIds);
    void loadUnit(std::int32_t ID);
    bool isReady(std::int32_t ID) const;
    void showUnit(std::int32_t ID, const std::string& placement);
    // The base show step, the showing flag from the unit's ready state, then the request to MAX.
    bool showTracked(std::int32_t ID, ShowCallback callback, const std::string& placement);
    // One more failure in a row; the wait by the schedule starts from the main-thread queue.
    void retryFromMainThread(float& failures, const std::string& unitId);
    void reportPaid(const std::string& unitId, const services::MaxAdInfo& info);

private:
    void logInit(AD_TYPE format) const;
    services::MaxFullScreenFormat maxFormat_;
};

// App-open ads through MAX. The module keeps no placement of the caller's; it never reports Watched.
class AdUnitModuleAoa_Max : public MaxFullScreenUnit {
public:
    AdUnitModuleAoa_Max() : MaxFullScreenUnit(services::MaxFullScreenFormat::AppOpen) {}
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
class AdUnitModuleInter_Max : public MaxFullScreenUnit {
public:
    AdUnitModuleInter_Max() : MaxFullScreenUnit(services::MaxFullScreenFormat::Interstitial) {}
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
class AdUnitmoduleReward_Max : public MaxFullScreenUnit {
public:
    AdUnitmoduleReward_Max() : MaxFullScreenUnit(services::MaxFullScreenFormat::Rewarded) {}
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
