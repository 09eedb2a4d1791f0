#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct AdMobAdapterStatus {
    std::string name;
    int state = 0; // 0 not ready, 1 ready
};

struct AdMobInitStatus {
    std::vector<AdMobAdapterStatus> adapters;
};

// The AdMob client as the kit uses it. Completions may arrive on any thread.
class AdMobClient {
public:
    virtual ~AdMobClient() = default;
    virtual void initialize(std::function<void(const AdMobInitStatus&)> done) = 0;
    // Reports an error text, or nothing when the inspector opened.
    virtual void openAdInspector(std::function<void(std::optional<std::string>)> done) = 0;
};

// A simulated AdMob client. It completes initialisation at once unless told to wait for completeInitialization().
class SimAdMobClient : public AdMobClient {
public:
    explicit SimAdMobClient(bool completeAtOnce = true) : completeAtOnce_(completeAtOnce) {}

    void initialize(std::function<void(const AdMobInitStatus&)> done) override;
    void openAdInspector(std::function<void(std::optional<std::string>)> done) override;

    void completeInitialization();
    bool initializeCalled() const { return initializeCalled_; }
    void setInspectorError(std::optional<std::string> error) { inspectorError_ = std::move(error); }

private:
    bool completeAtOnce_;
    bool initializeCalled_ = false;
    std::function<void(const AdMobInitStatus&)> pending_;
    std::optional<std::string> inspectorError_;
};

} // namespace services
