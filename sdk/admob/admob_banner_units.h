#pragma once

#include "sdk/admob/admob_unit_module.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// Banners on AdMob: one view per unit kept for the run, shown while the game wants it, refreshed after the
// bridge's banner capping time when one is registered.
class AdUnitModuleBanner_Admob : public AdMobUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleBanner_Admob";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    services::AdMobBannerView* view(const std::string& unitId) const;
    bool wanted(const std::string& unitId) const;

private:
    void OnAdLoaded(const std::string& unitId);
    void OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId);

    std::map<std::string, std::shared_ptr<services::AdMobBannerView>> _unitObjs;
    std::map<std::string, float> _unitRetryAttemps;
    std::map<std::string, bool> _isBannerCurrentlyShows;
};

// Collapsible banners on AdMob: every show sends a new collapsible request; the network expands and collapses it.
class AdUnitModuleCollapse_Admob : public AdMobUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleCollapse_Admob";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t) override { return true; }
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    services::AdMobBannerView* view(const std::string& unitId) const;

private:
    void OnAdLoaded(const std::string& unitId);
    void OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId);

    std::map<std::string, std::shared_ptr<services::AdMobBannerView>> _unitObjs;
    std::map<std::string, float> _unitRetryAttemps;
    // One pending retry for the whole module.
    std::optional<KitTimers::Id> waitReload;
};

} // namespace sdk
