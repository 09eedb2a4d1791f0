#pragma once

#include "sdk/admob/admob_unit_module.h"
#include "sdk/native/dict_native_object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class AdNativeObject;

// Native ads on AdMob: one ad loader per unit, the kit's own views filled from the loaded ad on request, a
// refresh after the bridge's native capping time, and two retries of a failed load.
class AdUnitModuleNative_Admob : public AdMobUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleNative_Admob";
    static constexpr std::string_view kDefaultTemplate = "AD/AdNative";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;

    AdNativeObject* CreateNativeAd(std::int32_t ID, std::int32_t templateID);
    std::shared_ptr<services::AdMobAdLoader> RequestNativeAd(const std::string& unitId);
    std::int32_t getID(const services::AdMobAdLoader& loader) const;
    const DictNativeObject& NativeObjects() const { return _nativeobjects; }
    std::shared_ptr<services::AdMobNativeAd> nativeAd(std::int32_t ID) const;

private:
    void HandleAdLoaded(services::AdMobAdLoader& loader, std::shared_ptr<services::AdMobNativeAd> ad);
    void HandleAdFailedToLoad(services::AdMobAdLoader& loader, const services::AdMobError& error);
    void HandleAdClicked(services::AdMobAdLoader& loader);
    void HandleAdPaid(const services::AdMobNativeAd& ad, const services::AdMobAdValue& value);
    void fill(AdNativeObject& view, services::AdMobNativeAd& ad);

    DictNativeObject _nativeobjects;
    std::map<std::int32_t, std::shared_ptr<services::AdMobNativeAd>> _nativeAds;
    std::map<std::int32_t, std::shared_ptr<services::AdMobAdLoader>> _nativeADLoader;
    std::map<std::int32_t, float> _nativeRetryAttemps;
    std::string nativeTemplate;
    std::optional<KitTimers::Id> refreshCapping;
};

// Native overlay ads on AdMob: drawn by the client from its medium template at the bottom of the screen,
// reloaded after every close, failed loads retried without end.
class AdUnitModuleNativeOverlay_Admob : public AdMobUnitModule {
public:
    static constexpr std::string_view kClassName = "QOLT.AdUnitModuleNativeOverlay_Admob";
    std::string_view className() const override { return kClassName; }

    AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds) override;
    void Load(std::int32_t ID) override;
    bool IsLoaded(std::int32_t ID) override;
    bool Show(std::int32_t ID, ShowCallback callback, std::string placement) override;
    void Hide(std::int32_t ID) override;
    void RenderAd(std::int32_t ID);

    std::int32_t isShowSuccess() const { return _isShowSuccess; }

private:
    void loaded(std::int32_t ID, const std::string& unitId, std::shared_ptr<services::AdMobNativeOverlayAd> ad);

    std::map<std::int32_t, std::shared_ptr<services::AdMobNativeOverlayAd>> _nativeOverlayAds;
    std::map<std::int32_t, float> _nativeRetryAttemps;
    std::int32_t _isShowSuccess = -1;
};

} // namespace sdk
