#pragma once

#include "sdk/modules/init_.h"
#include "services/max/max_client.h"

namespace sdk {

// The AppLovin MAX network module: ready when the MAX client reports itself initialised.
class Init_Applovin : public Init_ {
public:
    static constexpr std::string_view kClassName = "Init_Applovin";
    using Init_::Init_;

    bool isInitDone() override { return client_ && client_->isInitialized() && _isInitDone; }
    Init_& InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) override;
    void ShowAdDebugger() override;
    std::string_view className() const override { return kClassName; }

private:
    void openDebuggerWhenReady();
    std::shared_ptr<services::MaxClient> client_;
    engine::Connection initialized_;
};

} // namespace sdk
