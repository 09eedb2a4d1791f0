#pragma once

#include "sdk/core/singleton.h"

#include <string_view>

namespace sdk {

// Starts attribution: the attribution client's start-up component with the developer key of the settings file
// (unless the scenes already hold one), then its ad-revenue reporting. The ad bridge creates it with ad tracking.
class AppFlyerBridge : public Singleton<AppFlyerBridge> {
public:
    static constexpr std::string_view kFullName = "QOLT.AppFlyerBridge";
    static constexpr std::string_view kShortName = "AppFlyerBridge";

    void Init();

protected:
    void awake() override;
};

} // namespace sdk
