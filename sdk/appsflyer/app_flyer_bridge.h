#pragma once

#include "sdk/core/singleton.h"

#include <string_view>

namespace sdk {

// Starts the attribution client's ad-revenue reporting. Nothing in the game creates it: the attribution
// client's start-up and developer key are configured outside the kit.
class AppFlyerBridge : public Singleton<AppFlyerBridge> {
public:
    static constexpr std::string_view kFullName = "QOLT.AppFlyerBridge";
    static constexpr std::string_view kShortName = "AppFlyerBridge";

    void Init();

protected:
    void awake() override;
};

} // namespace sdk
