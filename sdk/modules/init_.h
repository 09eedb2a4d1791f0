#pragma once

#include "engine/scene/weak.h"
#include "sdk/core/ad_types.h"
#include "sdk/core/event_table.h"
#include "sdk/core/kit_timers.h"
#include "sdk/core/qolt_data.h"
#include "sdk/modules/ad_unit_module.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class AdBridge;

// One ad network: starts its client, creates a unit module per configured format when the client is ready,
// routes the bridge's requests to them and raises the kit's events on the main thread.
class Init_ {
public:
    explicit Init_(AdBridge& bridge) : bridge_(bridge) {}
    virtual ~Init_() = default;
    Init_(const Init_&) = delete;
    Init_& operator=(const Init_&) = delete;

    virtual bool isInitDone() = 0;
    virtual Init_& InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks);
    virtual void onSDKInitDone();
    virtual void checkUnitInit(AD_TYPE format);
    virtual void ShowAdDebugger() = 0;
    virtual void ShowAsync(AD_TYPE format, ShowCallback callback, std::int32_t ID, std::string placement);
    virtual Init_& Hide(AD_TYPE format, std::int32_t ID);
    virtual Init_& Load(AD_TYPE format, std::int32_t ID);
    virtual bool IsAdLoaded(AD_TYPE format, std::int32_t ID);

    virtual std::string_view className() const = 0;

    Init_& EventCallback(AD_TYPE format, AdUnitEvent event, Payload datas);

    AD_NETWORK adNetWork() const { return _adNetWork; }
    sdk::QOLT_Data& QOLT_Data() const { return *_QOLT_Data; }
    AdBridge& AdManager() const { return bridge_; }
    sdk::AdUnitModule* AdUnitModule(AD_TYPE format) const;
    const std::map<AD_TYPE, engine::Weak<sdk::AdUnitModule>>& unitModules() const { return _adUnitModules; }

    // Runs the module's own waits and its unit modules' timed routines; the bridge calls it every frame.
    void tick(double scaledDelta, double unscaledDelta);
    void OnApplicationFocus(bool hasFocus);

protected:
    // Creates the unit module of the class, initialises it with the unit ids and registers it.
    void addUnitModule(AD_TYPE format, std::string_view className, const std::vector<std::string>& unitIds);

    // The modules live on their own objects under the bridge's object.
    std::map<AD_TYPE, engine::Weak<sdk::AdUnitModule>> _adUnitModules;
    DictUnitCallback* _listCallbacks = nullptr;
    std::shared_ptr<sdk::QOLT_Data> _QOLT_Data;
    AD_NETWORK _adNetWork = AD_NETWORK::Base;
    std::atomic<bool> _isInitDone{false};
    std::atomic<int> _isCallingShow{0};
    KitTimers timers_;
    // Queued jobs hold it weakly, so a job that outlives its module does nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

private:
    void Show(AD_TYPE format, ShowCallback callback, std::int32_t ID, std::string placement);
    void logMissingFormat(AD_TYPE format) const;

    AdBridge& bridge_;
    DictUnitCallback ownCallbacks_;
};

} // namespace sdk
