#pragma once

#include "engine/events/event.h"

#include <string>

namespace services {

// The AppLovin MAX client as the kit uses it. The initialised event may arrive on any thread.
class MaxClient {
public:
    virtual ~MaxClient() = default;
    virtual void setVerboseLogging(bool on) = 0;
    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void showMediationDebugger() = 0;

    engine::Event<> onInitialized;
};

// A simulated MAX client. It accepts any key and logs only whether one is set; initialisation completes at
// once unless told to wait for completeInitialization().
class SimMaxClient : public MaxClient {
public:
    explicit SimMaxClient(bool completeAtOnce = true) : completeAtOnce_(completeAtOnce) {}

    void setVerboseLogging(bool on) override { verbose_ = on; }
    void setHasUserConsent(bool consent) override { consent_ = consent; }
    void setDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void setSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void showMediationDebugger() override;

    void completeInitialization();
    bool keySet() const { return keySet_; }

private:
    bool completeAtOnce_;
    bool verbose_ = false;
    bool consent_ = false;
    bool doNotSell_ = false;
    bool keySet_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
};

} // namespace services
