/*
 * Declares the AdMob side of the network modules: HandleInit takes the client's initialisation
 * status, and isInitDone answers from the inherited flag alone, unlike Init_Applovin, which also
 * asks its client.
 */
#pragma once

#include "sdk/modules/init_.h"
#include "services/admob/admob_client.h"

namespace sdk {

// The AdMob network module: ready when the AdMob client's initialisation completes.
class Init_Admob : public Init_ {
public:
    static constexpr std::string_view kClassName = "Init_Admob";
    using Init_::Init_;

    bool isInitDone() override { return _isInitDone; }
    Init_& InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) override;
    void ShowAdDebugger() override;
    std::string_view className() const override { return kClassName; }

    void HandleInit(const services::AdMobInitStatus& status);

private:
    void openInspectorWhenReady();
    std::shared_ptr<services::AdMobClient> client_;
};

} // namespace sdk
