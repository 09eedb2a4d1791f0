#pragma once

#include "engine/tasks/task.h"
#include "sdk/core/completion.h"
#include "sdk/core/qolt_data.h"
#include "sdk/core/singleton.h"
#include "sdk/firebase/ovy_config_value.h"
#include "services/firebase/analytics_client.h"
#include "services/firebase/remote_config_client.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Text;
}

namespace sdk {

enum class LevelState : std::int32_t { win = 0, lose = 1, skip = 2 };

// A serializable map of text to text, beside the remote values' own map; nothing uses it.
using DictFirebaseRemote = std::map<std::string, std::string>;

// The kit's facade over analytics and remote configuration. It fetches and activates the remote values once
// per run, caches them in the preference store for the next run, and holds every analytics event until that
// fetch is done (at most 360 seconds of real time, then it goes anyway).
class FireBaseBridge : public Singleton<FireBaseBridge> {
public:
    static constexpr std::string_view kFullName = "QOLT.FireBaseBridge";
    static constexpr std::string_view kShortName = "FireBaseBridge";
    static constexpr double kEventWaitSeconds = 360.0;

    using Parameters = std::vector<services::AnalyticsParameter>;
    // Keys and values in the caller's order; both are cleaned before they are sent as text.
    using ParameterTable = std::vector<std::pair<std::string, std::string>>;

    bool isFetchDOne() const { return _isFetchDone.load() == 1; }
    const std::vector<std::string>& keyConfigs() const { return _keyConfigs; }
    // The default, overlaid by the cache and this run's fetch. Never waits, never fails, never creates the facade.
    static OvyConfigValue GetValueRemote(std::string_view key);
    static sdk::QOLT_Data& QOLT_Data();
    // Waits for the fetch (at most 180 s of real time, then the default and cache answer with an error line)
    // and hands the value to waitOnDone through the main-thread queue. The task ends when the wait does.
    engine::Task<void> GetValueRemote(std::string key, std::function<void(OvyConfigValue)> waitOnDone);
    void GetValueRemoteAsync(std::string key, std::function<void(OvyConfigValue)> waitOnDone);
    // Waits for the fetch (at most 360 s) and answers only a key this run's fetch delivered; otherwise an
    // empty value with an error line. Called on the main thread.
    void GetConfigValueRemote(std::string key, std::function<void(OvyConfigValue)> done);
    // Waits for the fetch without limit, then posts the callback to the main-thread queue; the second form's task
    // ends with the wait.
    void OnInitDone(std::function<void()> callback);
    engine::Task<void> OnInitDoneAsync(std::function<void()> callback);

    // Array form: sent unchanged, through the main-thread queue. Any thread. The task ends once the event has
    // left its wait (posted for sending).
    engine::Task<void> LogEventWithParameter(std::string name, Parameters parameters);
    void LogEventWithParameterAsync(std::string name, Parameters parameters);
    // Table form: keys and values cleaned with Checker and sent as text. Main thread. The task ends once sent.
    engine::Task<void> LogEventWithParameter(std::string name, ParameterTable table);
    void LogEventWithParameterAsync(std::string name, ParameterTable table);
    void LogEventWithOneParam(std::string name);
    void LogLevelStart(std::int32_t level, std::int32_t world);
    void LogLevelEnd(std::int32_t level, LevelState state, std::int32_t world);
    static std::string Checker(std::string_view text);

    // The developer's data debugger: a popup over every screen that shows "fetching" once a second until the
    // fetch is done (or 360 s passed), then the remote values. It never shows a key, app id or token.
    void ShowDataDebuggerAsync();
    // The popup's wait for the fetch; the task ends when the summary is up. A second opening restarts the count
    // and ends the earlier task.
    engine::Task<void> ShowDataDebugger();
    // Makes the popup and its canvas when missing; false when the popup template is missing.
    bool FindCanvas();
    engine::GameObject* debuggerCanvas() const { return _topCanvas.get(); }
    std::string debuggerText() const;

    std::int32_t CurrentLevel() const { return _current_level; }
    std::int32_t CurrentWorldID() const { return _current_worldID; }
    // Events waiting for the fetch.
    std::size_t heldEvents() const;

protected:
    void awake() override;
    void update() override;
    // The popup's canvas lives at the root, kept across scene loads: it goes with the facade.
    void onDestroy() override;

private:
    struct Held {
        bool table = false;
        std::string name;
        Parameters parameters;
        ParameterTable entries;
        double since = -1.0; // real time it was first seen on the main thread
        std::shared_ptr<Completion> left; // set when the event has left its wait
    };

    struct Waiter {
        double limit; // seconds; 0 waits without limit
        std::function<void(bool timedOut)> finish;
        double since = -1.0;
    };

    void runWaiters(double now);
    void tickDataDebugger(double now);
    std::string debuggerSummary() const;
    void InitRemoteDataDefault();
    void FetchDataAsync();
    void FetchComplete(services::TaskOutcome outcome);
    void Activated();
    // Runs the continuation on the main thread, while this facade lives.
    static void onMainThread(std::function<void(FireBaseBridge&)> continuation);
    void hold(Held event);
    void release(Held& event, bool timedOut);
    void sendArray(const std::string& name, Parameters parameters);
    void sendTable(const std::string& name, const ParameterTable& table);

    std::atomic<int> _isFetchDone{0};
    std::vector<std::string> _keyConfigs;
    services::RemoteConfigClient* _configInfoFetch = nullptr;
    mutable std::mutex heldMutex_;
    std::deque<Held> held_;
    std::vector<Waiter> waiters_;
    std::chrono::system_clock::time_point _timePlay{};
    std::int64_t _timeStamp = 0;
    std::int32_t _current_level = 0;
    std::int32_t _current_worldID = 0;
    engine::Weak<engine::GameObject> _topCanvas;
    engine::Weak<engine::GameObject> _infoPopUp;
    engine::Weak<engine::Text> _infoText;
    engine::Connection closeClick_;
    // The debugger's wait: milliseconds counted so far and the real time of the next check.
    int debuggerMillis_ = 0;
    std::optional<double> debuggerNextCheck_;
    std::shared_ptr<Completion> debuggerShown_;
};

} // namespace sdk
