#pragma once

#include "sdk/bridge/no_ad_pop_up.h"
#include "sdk/core/ad_types.h"
#include "sdk/core/event_table.h"
#include "sdk/core/qolt_data.h"
#include "sdk/core/singleton.h"
#include "sdk/modules/init_.h"
#include "sdk/native/dict_native_object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace sdk {

// The one door to advertising: decides every show (no-ads mode, capping, loaded, another full-screen ad on
// screen), reports to the caller's show callback, keeps the capping clocks and holds the kit's event table.
// The network modules in registration order, and the start of each unit's capping clock (empty: no clock runs).
using DictAdInitModule = std::vector<std::pair<AD_NETWORK, std::unique_ptr<Init_>>>;
using DictCappingTime = std::map<AD_TYPE, std::map<std::int32_t, std::optional<double>>>;

class AdBridge : public Singleton<AdBridge> {
public:
    static constexpr std::string_view kFullName = "QOLT.AdBridge";
    static constexpr std::string_view kShortName = "AdBridge";

    AdBridge() = default;
    ~AdBridge() override;

    sdk::QOLT_Data& QOLT_Data();

    void ShowAd(AD_TYPE format, std::int32_t ID, ShowCallback callback = {}, bool isShowNoAd = false,
                std::string placement = {}, bool ignoreCapping = false, bool allowDuplicate = false);
    // The native form: places the unit's view under the parent, then shows the unit (sdk/native).
    void ShowAd(engine::GameObject& parent, std::int32_t ID, std::int32_t idTemplate, std::string placement, float MinX,
                float MinY, float MaxX, float MaxY);
    // The AdMob native unit module's views, or nothing when AdMob has no native unit module.
    const DictNativeObject* getNativeObject();
    void FindAndInitAllSDK();
    void HideAd(AD_TYPE format, std::int32_t ID);
    bool IsAdLoaded(AD_TYPE format, std::int32_t ID);
    void LoadAd(AD_TYPE format, std::int32_t ID);
    bool isInitDone();
    Init_& GetModule(AD_NETWORK network);
    Init_& GetModule(AD_TYPE format, std::int32_t ID);
    AdUnitModule* IsAnyUnitShowing(AD_TYPE format);

    using CappingProvider = std::function<float()>;
    void SetCappingTime(CappingProvider provider, AD_TYPE format, bool isShowStart, std::int32_t ID);
    bool checkCappingTime(AD_TYPE format);
    void ResetCappingTime(std::int32_t ID, AD_TYPE format);
    void ResetCappingTime(AD_TYPE format);
    void ResetCappingTime(std::span<const AD_TYPE> formats);
    const std::map<AD_TYPE, std::map<std::int32_t, CappingProvider>>& CappingTimes() const { return _cappingTimes; }

    // Appends the action to the event slot; the connection removes it again.
    [[nodiscard]] engine::Connection AddCallback(AD_TYPE format, AdUnitEvent event,
                                                 std::function<void(AD_NETWORK, const Payload&)> action);
    void RemoveCallback(engine::Connection& connection) { connection.disconnect(); }
    void SetNoAds(bool noAds) { QOLT_Data().NO_ADS = noAds; }
    void SetReload(bool keepTrying, std::span<const AD_TYPE> formats);

    // Makes the toast and its overlay canvas when missing; false when the toast template is missing.
    bool FindCanvas();
    NoAdPopUp* noAdToast() const { return _noAdText.get(); }
    engine::GameObject* topCanvas() const { return _topCanvas.get(); }

    void OnApplicationFocus(bool hasFocus);
    // Runs the per-frame work of the bridge, its modules and their units.
    void tick(double scaledDelta, double unscaledDelta);

    DictUnitCallback Callbacks;
    DictAdInitModule InitModules;

protected:
    // The creation step: keeps the object across scene loads, then the dispatcher, the network modules and the
    // event table.
    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Where the consent form and the update check join the creation step; they come with their own components.
    void addConsentForm();
    void createUpdateManager();
    void startTracking();
    // The developer gesture: five lifts of the last finger while four or more touch the screen open a debugger.
    void checkDevGesture();
    bool checkCapping(AD_TYPE format, std::int32_t ID, float& remaining);
    void refuse(Init_& module, AD_TYPE format, std::int32_t ID, const ShowCallback& callback, const char* reason,
                const std::string& placement);
    double now() const;
    // Tells every IAppStateChange component of the loaded scenes, except those on the bridge's own object.
    void broadcastAppState(bool hasFocus);

    std::shared_ptr<sdk::QOLT_Data> _QOLT_Data;
    engine::Weak<NoAdPopUp> _noAdText;
    engine::Weak<engine::GameObject> _topCanvas;
    DictCappingTime _cappingTimeCounts;
    std::map<AD_TYPE, std::map<std::int32_t, CappingProvider>> _cappingTimes;
    bool _isComplateInitAllModule = false;
    std::int32_t _devTapCount = 0;
    engine::Connection focus_;
};

} // namespace sdk
