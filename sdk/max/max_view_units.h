#pragma once

#include "sdk/core/qolt_data.h"
#include "sdk/max/max_unit_module.h"

#include <map>
#include <optional>
#include <string>

namespace sdk {

// MAX's named position of a kit position; the kit's Custom has no MAX name and is placed at the centre.
services::MaxAdPosition toMaxPosition(BannerPosition position);

// Where a medium rectangle whose centre sits at `percent` of the screen is created, in density-independent points.
struct PointDp {
    float x = 0.0f;
    float y = 0.0f;
};
PointDp mrecPointFor(Vector2f percent, int screenWidthPx, int screenHeightPx, float dpi);

// Banners through MAX. Each unit remembers whether it should be visible, so a reload never changes what shows;
// it refreshes by MAX's automatic refresh until a capping provider asks for timed reloads.
class AdUnitModuleBanner_Max : public MaxUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleBanner_Max";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    void CreateBanner(std::int32_t ID);
    void waitLoad(std::int32_t ID, float delay) { MaxUnitModule::waitLoad(ID, delay); }
    void waitLoadAd(float delay, std::int32_t ID) { MaxUnitModule::waitLoad(ID, delay); }

private:
    void OnBannerAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnBannerAdFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
    void OnBannerAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void Banner_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);

    std::map<std::string, float> _bannerRetryAttempts;
    std::map<std::string, bool> isBannerCurrentlyShows;
};

// Medium rectangles through MAX. The view is created anew at every load; a visible unit reports Open on each
// successful load and Interupt on each failed one.
class AdUnitModuleMrecs_Max : public MaxUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleMrecs_Max";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    void Reload(const std::string& unitId);
    void waitReLoad(const std::string& unitId, float delay);

private:
    void OnMRecAdLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnMRecAdLoadFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
    void OnMRecAdClickedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnMRecAdExpandedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void OnMRecAdCollapsedEvent(const std::string& unitId, const services::MaxAdInfo& info);
    void MRec_OnAdRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);

    // Whether the bridge holds capping providers for medium rectangles, and this unit's seconds (0 without one).
    bool hasProviders() const;
    float providerSeconds(std::int32_t ID) const;
    void reloadAfterProvider(std::int32_t ID, const std::string& unitId);

    std::map<std::string, float> _bannerRetryAttempts;
    std::map<std::string, bool> _isBannerCurrentlyShows;
    std::map<std::string, bool> _isBannerLoaded;
};

} // namespace sdk
