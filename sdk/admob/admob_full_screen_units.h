/*
 * Declares a base class that owns the load, show and reload cycle of full-screen ads, and three
 * units that fill in its hooks. The base calls clientFormat when it requests an ad, present when
 * it shows one and reportsWatchedOnClose when one is closed. Interstitial and rewarded units keep
 * the base cycle and differ in when the caller hears Watched. The app-open unit replaces the
 * loading, readiness and retry steps but stores its ads in the same protected maps.
 */
#pragma once

#include "sdk/admob/admob_unit_module.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace sdk {

// Interstitial and rewarded units on AdMob: one loaded ad per unit, reloaded after every show, failed loads
// retried after 2^min(6, failures in a row) seconds of game time without end.
class AdMobFullScreenModule : public AdMobUnitModule {
public:
    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

protected:
    // Passed with each request made by requestAd; it is the one hook that a new format has to
    // supply.
    virtual services::AdMobFullScreenFormat clientFormat() const = 0;
    // Called by Show only with an ad from the slot. An override must show the ad itself, as the
    // base version does nothing beyond that.
    virtual void present(std::int32_t ID, services::AdMobFullScreenAd& ad);
    // What the caller hears after Closed.
    virtual bool reportsWatchedOnClose() const { return false; }
    virtual void onClickedLog() const {}

    // Sends the request without looking at the slot, so callers first have to destroy and clear an
    // old ad.
    void requestAd(const std::string& unitId);
    // An override must also call subscribe and store the ad, or the unit would never report events
    // or become ready.
    virtual void onLoadedAd(const std::string& unitId, std::shared_ptr<services::AdMobFullScreenAd> ad);
    virtual void OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId);
    void subscribe(services::AdMobFullScreenAd& ad, const std::string& unitId);
    virtual void OnAdDisplayedEvent(const std::string& unitId);
    void OnAdClickedEvent(const std::string& unitId);
    virtual void OnAdDisplayFailedEvent(const services::AdMobError& error, const std::string& unitId);
    virtual void OnAdDismissedEvent(const std::string& unitId);
    void OnAdPaid(const services::AdMobAdValue& value, const std::string& unitId);
    // The detail events carry for the ad: its response information.
    KitValue adDetail(const std::string& unitId) const;

    // Keyed by unit id. A null entry means that no ad is held, for instance while a request is
    // running.
    std::map<std::string, std::shared_ptr<services::AdMobFullScreenAd>> _unitObjs;
    // The meaning depends on the class: failures in a row here, but the last delay in seconds in
    // the app-open unit. Both go back to their start value after a successful load.
    std::map<std::string, float> _unitRetryAttemps;
};

class AdUnitModuleInter_Admob : public AdMobFullScreenModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleInter_Admob";
    std::string_view className() const override { return kClassName; }

protected:
    services::AdMobFullScreenFormat clientFormat() const override {
        return services::AdMobFullScreenFormat::Interstitial;
    }
    // An interstitial has no reward callback, so closing it is what counts as watched; the caller
    // hears Closed and then Watched.
    bool reportsWatchedOnClose() const override { return true; }
};

class AdUnitModuleReward_Admob : public AdMobFullScreenModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleReward_Admob";
    std::string_view className() const override { return kClassName; }

protected:
    services::AdMobFullScreenFormat clientFormat() const override { return services::AdMobFullScreenFormat::Rewarded; }
    // Reports Watched from the reward callback, which is why this class leaves
    // reportsWatchedOnClose at false.
    void present(std::int32_t ID, services::AdMobFullScreenAd& ad) override;
    void onClickedLog() const override;
};

// The app-open unit: a loaded ad counts for four hours; failed loads retry with a doubling delay only while the
// configuration asks for it.
class AdUnitModuleAoa_Admob : public AdMobFullScreenModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleAoa_Admob";
    static constexpr auto kLifetime = std::chrono::hours(4);
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;

protected:
    services::AdMobFullScreenFormat clientFormat() const override { return services::AdMobFullScreenFormat::AppOpen; }
    void onClickedLog() const override;
    void onLoadedAd(const std::string& unitId, std::shared_ptr<services::AdMobFullScreenAd> ad) override;
    void OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId) override;
    void OnAdDisplayFailedEvent(const services::AdMobError& error, const std::string& unitId) override;

private:
    std::chrono::system_clock::time_point now() const;
    // Set when an ad arrives and read by IsLoaded; a unit without an entry counts as not loaded.
    std::map<std::string, std::chrono::system_clock::time_point> _expireTimes;
};

} // namespace sdk
