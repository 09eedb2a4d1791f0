#pragma once

#include "sdk/admob/admob_unit_module.h"
#include "sdk/core/qolt_data.h"

#include <map>
#include <memory>
#include <optional>

namespace sdk {

// Medium rectangles on AdMob: a new view per load, placed at an anchor or a custom point, replaced after the
// bridge's medium-rectangle capping time while the game shows it. Maps are keyed by unit ID.
class AdUnitModuleMrecs_Admob : public AdMobUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleMrecs_Admob";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    void Reload(std::int32_t ID);
    void SetPositionMrec(std::int32_t ID);
    // Where the configuration places the unit's view: the converted anchor, or the custom point.
    services::AdMobPosition positionOf(std::int32_t ID) const;
    services::AdMobBannerView* view(std::int32_t ID) const;

private:
    void OnAdLoaded(const std::string& unitId, std::int32_t ID);
    void OnAdLoadFailedEvent(const services::AdMobError& error, const std::string& unitId, std::int32_t ID);
    void replacePending(std::optional<KitTimers::Id> next);
    void waitReloadAd(double delay, std::int32_t ID);
    void startReloadJob(std::int32_t ID);

    std::map<std::int32_t, std::shared_ptr<services::AdMobBannerView>> _unitObjs;
    std::map<std::int32_t, float> _unitRetryAttemps;
    std::map<std::int32_t, bool> _isBannerCurrentlyShows;
    std::map<std::int32_t, bool> _isMrecLoaded;
    std::map<std::int32_t, std::optional<services::AdMobRequest>> _mrecRequest;
    // One pending refresh or retry for the whole module.
    std::optional<KitTimers::Id> waitReloadRoutine;
};

// The custom point of a medium rectangle centred at (x, y) percent of a screen, in density-independent pixels
// of its top-left corner.
services::AdMobPoint customMrecPoint(Vector2f percent, int screenWidth, int screenHeight, float dpi);

} // namespace sdk
