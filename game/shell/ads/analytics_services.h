#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <functional>
#include <string>

namespace game {

// Analytics behind an interface, forwarding to the kit's analytics bridge.
class IAnalyticsServices {
public:
    virtual ~IAnalyticsServices() = default;
    virtual void LogEventWithOneParam(std::string eventName) = 0;
    virtual void LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::Parameters parameters) = 0;
    virtual void LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::ParameterTable table) = 0;
    virtual void OnInitDone(std::function<void()> callback) = 0;
};

// Game code sends its events through the bridge directly, so no scope registers this.
class AnalyticsServices : public IAnalyticsServices, public framework::IInitializable {
public:
    using Interfaces = framework::di::TypeList<IAnalyticsServices, framework::IInitializable>;

    void Initialize() override;
    void LogEventWithOneParam(std::string eventName) override;
    void LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::Parameters parameters) override;
    void LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::ParameterTable table) override;
    // Answers at once: there is nothing to wait for on this side.
    void OnInitDone(std::function<void()> callback) override;

    // The bridge as the log names it: its object and its type.
    static std::string Describe(const sdk::FireBaseBridge& bridge);
};

} // namespace game
