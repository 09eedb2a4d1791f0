#pragma once

#include "sdk/modules/init_.h"

#include <utility>

namespace sdk {

// The placeholder network: ready at once, and the server of every unit whose network has no module or no
// unit-module class for the format.
class Init_Base : public Init_ {
public:
    static constexpr std::string_view kClassName = "Init_Base";
    using Init_::Init_;

    bool isInitDone() override { return _isInitDone; }
    Init_& InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) override;
    void checkUnitInit(AD_TYPE format) override;
    void ShowAdDebugger() override;
    std::string_view className() const override { return kClassName; }

    // The format's units grouped by network: networks in order of first appearance, ids in list order.
    std::vector<std::pair<AD_NETWORK, std::vector<std::string>>> MapNetVsUnits(AD_TYPE format) const;
};

} // namespace sdk
