#pragma once

#include "engine/web/async_web_client.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How the client's fetch task ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

const char* nameOf(DependencyStatus status);

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    std::string fetchTime;
    std::string throttledEndTime;
};

using RemoteValues = std::vector<std::pair<std::string, std::string>>;

// The remote-configuration service. Completions may arrive on any thread; the caller moves them to its own.
class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void fetch(double minimumCacheAgeSeconds, std::function<void(TaskOutcome)> done) = 0;
    virtual FetchInfo info() const = 0;
    virtual void activate(std::function<void()> done) = 0;
    // The active values, key and text form, in the served document's order.
    virtual RemoteValues allValues() const = 0;
    virtual std::string appName() const = 0;
};

// Serves the members of a local JSON document (a file) or of one at a configured http(s) address, and can be
// scripted to be offline, throttled or pending. A document that is missing or not a JSON object fails the fetch.
class SimRemoteConfigClient : public RemoteConfigClient {
public:
    enum class Mode { Online, Offline, Throttled, Pending };
    struct Source {
        std::filesystem::path file;
        std::string url; // used instead of the file when set
    };

    explicit SimRemoteConfigClient(Source source, Mode mode = Mode::Online);

    void setMode(Mode mode);
    void setDependencyStatus(DependencyStatus status);
    int fetchCount() const;

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void fetch(double minimumCacheAgeSeconds, std::function<void(TaskOutcome)> done) override;
    FetchInfo info() const override;
    void activate(std::function<void()> done) override;
    RemoteValues allValues() const override;
    std::string appName() const override { return "ratgame"; }

private:
    void finish(const std::optional<std::string>& document, const std::function<void(TaskOutcome)>& done);

    Source source_;
    mutable std::mutex mutex_;
    Mode mode_;
    DependencyStatus dependencies_ = DependencyStatus::Available;
    FetchInfo info_;
    RemoteValues fetched_;
    RemoteValues active_;
    int fetchCount_ = 0;
    std::unique_ptr<engine::AsyncWebClient> web_;
};

} // namespace services
