#pragma once

#include "engine/scene/component.h"
#include "sdk/core/ad_types.h"
#include "sdk/core/event_table.h"
#include "sdk/core/kit_timers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class Init_;
class QOLT_Data;

// One ad format on one network: loads its units, shows and hides them, and reports to the caller's show
// callback and the event table. Concrete modules are created by class name (unit_module_registry.h), each on
// a scene object of its own under the ad bridge's object.
class AdUnitModule : public engine::Component {
public:
    virtual AdUnitModule& Init(Init_& module, AD_TYPE format, const std::vector<std::string>& unitIds);
    virtual void Load(std::int32_t ID) = 0;
    virtual bool IsLoaded(std::int32_t ID) = 0;
    // Validates and registers the show; false when it was refused (the caller then hears None).
    virtual bool Show(std::int32_t ID, ShowCallback callback, std::string placement);
    virtual void Hide(std::int32_t ID) = 0;

    virtual std::string_view className() const = 0;

    bool CheckID(std::int32_t ID);
    void InvokeCallback(std::int32_t ID, AdUnitState state);
    // The application gained or lost focus.
    void OnApplicationFocus(bool hasFocus);
    // Runs the module's timed routines; the bridge calls it every frame.
    void tick(double scaledDelta, double unscaledDelta) { timers_.advance(scaledDelta, unscaledDelta); }

    AD_TYPE adFomart() const { return _adFomart; }
    bool IsUnitShowed() const { return _isUnitShowed; }
    // The name of the module's scene object: the format followed by "Module".
    std::string objectName() const { return enumName(_adFomart) + "Module"; }
    Init_* moduleSDK() const { return _moduleSDK; }
    std::vector<std::string> _unitIDs() const;

protected:
    QOLT_Data& data() const;
    // The ID of a unit id: its first position in _unitIDs, or -1.
    std::int32_t idOf(const std::string& unitId) const;
    void raise(AdUnitEvent event, Payload datas);

    // Failed loads retry after 2^min(6, failures in a row) seconds of scaled time, one pending retry per unit.
    void scheduleRetry(std::int32_t ID);
    void resetRetries(std::int32_t ID);

    AD_TYPE _adFomart = AD_TYPE::Aoa;
    Init_* _moduleSDK = nullptr;
    bool _isUnitShowed = false;
    std::optional<KitTimers::Id> _waitCheckInterrupt;
    ShowCallback _unitCallback;
    std::string _placement = "none";
    KitTimers timers_;
    // Queued jobs hold it weakly, so a job that outlives its module does nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

private:
    void waitCheckInterrupt();

    struct Retry {
        int failures = 0;
        std::optional<KitTimers::Id> timer;
    };
    std::map<std::int32_t, Retry> retries_;
};

} // namespace sdk
