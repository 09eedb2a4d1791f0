/*
 * Fetches the remote configuration and sends analytics events, holding events and value requests
 * back until the fetch is done or their time is up. awake() loads the values cached by an earlier
 * run, checks the dependencies and starts the fetch; FetchComplete and Activated then store the
 * new values and raise _isFetchDone. From there update() lets waiters and held events go. Client
 * callbacks come back through onMainThread. The held events are guarded by a mutex because they
 * may be sent from other threads; the waiter list has no lock.
 */
#include "sdk/firebase/fire_base_bridge.h"

#include "engine/json/json_limits.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/main_thread_dispatcher.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

const std::string P(CONSTANT::Prefix);

// Gives the text as a JSON string with its quotes and escapes. Invalid UTF-8 is replaced, because
// dump() would otherwise throw on it and Activated would stop halfway.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The world comes first: world 2, level 5 gives "2_5". The public level methods take the level
// first.
std::string levelMode(std::int32_t world, std::int32_t level) {
    return fmt::format("{0}_{1}", world, level);
}

} // namespace

// This is the kit's shared configuration, not a copy, so values stored through it are seen by
// whoever reads sharedData(). The method hides the type of the same name inside the class, hence
// the sdk:: in the return type.
sdk::QOLT_Data& FireBaseBridge::QOLT_Data() {
    return *KitEnvironment::sharedData();
}

void FireBaseBridge::awake() {
    if (!claimSlot()) {
        return;
    }
    // A first value, so that a level end logged before any level start measures from here.
    _timePlay = engine().now();
    engine::log::info(P + "==========><color=#00FF00>Firebase start Init!</color><==========");
    engine().scenes().dontDestroyOnLoad(gameObject());
    MainThreadDispatcher::wkr();
    // Runs before the fetch so that a request that times out can still be answered with the values
    // of an earlier run.
    InitRemoteDataDefault();
    auto client = KitEnvironment::current().remoteConfig;
    client->checkAndFixDependencies([](services::DependencyStatus s) {
        // With any other status no fetch starts. Held events and value requests then go out at
        // their time limits, while OnInitDone, which has none, keeps waiting.
        onMainThread([s](FireBaseBridge& self) {
            if (s == services::DependencyStatus::Available) {
                self.FetchDataAsync();
            } else {
                engine::log::error(
                    P + fmt::format("==> Could not resolve all Firebase dependencies: {0} <==", services::nameOf(s)));
            }
        });
    });
}

// The callbacks capture no pointer to the bridge. It is looked up when the job runs, and the
// continuation is dropped if the bridge has been destroyed meanwhile.
void FireBaseBridge::onMainThread(std::function<void(FireBaseBridge&)> continuation) {
    // The client's own main-thread continuation: the engine's posted jobs, not the kit's one-per-frame queue.
    KitEnvironment::host().scheduler().post([continuation = std::move(continuation)] {
        if (FireBaseBridge* self = FireBaseBridge::current()) {
            continuation(*self);
        }
    });
}

void FireBaseBridge::InitRemoteDataDefault() {
    auto& prefs = *KitEnvironment::current().prefs;
    if (!prefs.hasKey(CONSTANT::REMOTE_DEFAULT)) {
        return;
    }
    const std::string cached = prefs.getString(CONSTANT::REMOTE_DEFAULT);
    // Checked before parsing: printing the values below recurses as deep as the document nests.
    if (const auto problem = engine::json::depthProblem(cached)) {
        engine::log::error(P + "==> The cached remote configuration is refused: " + *problem + " <==");
        return;
    }
    const auto doc = nlohmann::ordered_json::parse(cached, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log::error(P + "==> The cached remote configuration is not a JSON object, ignoring it <==");
        return;
    }
    for (const auto& [key, member] : doc.items()) {
        // Strings are taken without their quotes and other kinds as their JSON text, so "5" and 5
        // both become the text 5.
        const std::string value = member.is_string() ? member.get<std::string>() : member.dump();
        engine::log::info(P + "==>Init Default Remote Config " + key + " : " + value + " ");
        QOLT_Data().FirebaseRemoteDatas.set(key, value);
    }
}

void FireBaseBridge::FetchDataAsync() {
    engine::log::info("Fetching data...");
    KitEnvironment::current().remoteConfig->fetch(0.0, [](services::TaskOutcome outcome) {
        onMainThread([outcome](FireBaseBridge& self) { self.FetchComplete(outcome); });
    });
}

// The task's outcome is only logged; what happens next depends on the status the client reports.
// Only Success leads on to activation. After a failure or a pending fetch nothing here tries
// again, and those waiting run into their limits.
void FireBaseBridge::FetchComplete(services::TaskOutcome outcome) {
    switch (outcome) {
    case services::TaskOutcome::Canceled:
        engine::log::info(P + "==> Fetch canceled. <==");
        break;
    case services::TaskOutcome::Faulted:
        engine::log::info(P + "==> Fetch encountered an error <==");
        break;
    case services::TaskOutcome::Completed:
        engine::log::info(P + "==> Fetch completed successfully! <==");
        break;
    }
    auto& client = *KitEnvironment::current().remoteConfig;
    // Set whatever the outcome, so the debug popup can show the app name and throttle time after a
    // failed fetch too.
    _configInfoFetch = &client;
    const services::FetchInfo info = client.info();
    switch (info.status) {
    case services::LastFetchStatus::Success:
        client.activate([] { onMainThread([](FireBaseBridge& self) { self.Activated(); }); });
        break;
    case services::LastFetchStatus::Failure:
        if (info.reason == services::FetchFailureReason::Throttled) {
            engine::log::info(P + "==> Fetch throttled until " + info.throttledEndTime + " <==");
        } else if (info.reason == services::FetchFailureReason::Error) {
            engine::log::info(P + "==> Fetch failed for unknown reason <==");
        }
        break;
    case services::LastFetchStatus::Pending:
        engine::log::info(P + "==> Latest Fetch call still pending. <==");
        break;
    }
}

void FireBaseBridge::Activated() {
    auto& client = *KitEnvironment::current().remoteConfig;
    const services::FetchInfo info = client.info();
    const services::RemoteValues values = client.allValues();
    // The placeholders are numbered: the key count is the second argument but is printed first.
    engine::log::info(P + fmt::format("==> Remote data loaded and ready, total {1} keys (last fetch time {0} -  "
                                      "ThrottledEndTime {2}).<==",
                                      info.fetchTime, values.size(), info.throttledEndTime));
    // The cache is one flat JSON object whose values are all strings, so InitRemoteDataDefault
    // reads back the same texts. The keys a = 1 and b = x first give {"a":"1","b":"x", and the
    // trailing comma is cut before the brace is closed.
    std::string cache = "{";
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        engine::log::info(P + "==>Fetch " + key + " : " + value + " ");
        cache += quoted(key) + ":" + quoted(value) + ",";
        QOLT_Data().FirebaseRemoteDatas.set(key, value);
        keys.push_back(key);
    }
    // Without any values the text is still "{", so nothing is cut and the result is "{}".
    if (cache.back() == ',') {
        cache.pop_back();
    }
    cache += "}";
    // Reaches storage with the store's next flush.
    KitEnvironment::current().prefs->setString(CONSTANT::REMOTE_DEFAULT, cache);
    // Raised after the loop has stored the values, since this flag is what lets requests be
    // answered and events be sent directly.
    _isFetchDone.exchange(1);
    // Holds the fetched keys only, while FirebaseRemoteDatas also has those from the asset and the
    // cache. GetConfigValueRemote depends on that difference.
    _keyConfigs = std::move(keys);
}

// Answers at once from what is stored now, fetched or not. An unknown key is logged and gives the
// text "0" with an empty key.
OvyConfigValue FireBaseBridge::GetValueRemote(std::string_view key) {
    const auto& remote = QOLT_Data().FirebaseRemoteDatas;
    if (const std::string* value = remote.find(std::string(key))) {
        return OvyConfigValue(*value, std::string(key));
    }
    engine::log::error(P + "==> Some how error make data remote key " + std::string(key) + " not exist!");
    return OvyConfigValue(std::string("0"), std::string());
}

engine::Task<void> FireBaseBridge::LogEventWithParameter(std::string name, Parameters parameters) {
    // If the fetch finishes between this test and hold(), nothing is lost: the event is queued and
    // the next update() sends it.
    if (isFetchDOne()) {
        sendArray(name, std::move(parameters));
        return whenDone(nullptr);
    }
    // The -1.0 means the wait has not begun; update() replaces it with its own time, so the limit
    // counts from the first update that sees the event.
    Held event{false, std::move(name), std::move(parameters), {}, -1.0, std::make_shared<Completion>()};
    // The task waits before the event is held: another thread may call this while the main thread lets it go.
    auto task = whenDone(event.left.get());
    hold(std::move(event));
    return task;
}

void FireBaseBridge::LogEventWithParameterAsync(std::string name, Parameters parameters) {
    LogEventWithParameter(std::move(name), std::move(parameters)).forget();
}

// Same path as the array form, but the entries are kept as a table until sending. An empty table
// is refused only then, with an error line, and the task ends all the same.
engine::Task<void> FireBaseBridge::LogEventWithParameter(std::string name, ParameterTable table) {
    engine::log::info(P + " ==> call LogEventWithParameter async " + name);
    if (isFetchDOne()) {
        sendTable(name, table);
        return whenDone(nullptr);
    }
    Held event{true, std::move(name), {}, std::move(table), -1.0, std::make_shared<Completion>()};
    // The task waits before the event is held: another thread may call this while the main thread lets it go.
    auto task = whenDone(event.left.get());
    hold(std::move(event));
    return task;
}

void FireBaseBridge::LogEventWithParameterAsync(std::string name, ParameterTable table) {
    engine::log::info(P + " ==> call LogEventWithParameter " + name);
    LogEventWithParameter(std::move(name), std::move(table)).forget();
}

void FireBaseBridge::LogEventWithOneParam(std::string name) {
    engine::log::info(P + "==> LogEvent " + name + " <==");
    LogEventWithParameterAsync(std::move(name), ParameterTable{{"value", "1"}});
}

void FireBaseBridge::hold(Held event) {
    std::lock_guard lock(heldMutex_);
    held_.push_back(std::move(event));
}

std::size_t FireBaseBridge::heldEvents() const {
    // The count can be out of date as soon as the lock is released, because other threads may add
    // events.
    std::lock_guard lock(heldMutex_);
    return held_.size();
}

// Waits up to 180 seconds for the fetch. On a timeout the key is still looked up, so the caller
// gets the cached or built-in value if there is one. The callback is queued with the dispatcher,
// and the task ends right after queueing, so it can end before the callback has run.
engine::Task<void> FireBaseBridge::GetValueRemote(std::string key, std::function<void(OvyConfigValue)> waitOnDone) {
    auto ended = std::make_shared<Completion>();
    waiters_.push_back({180.0, [key, waitOnDone = std::move(waitOnDone), ended](bool timedOut) {
                            if (timedOut) {
                                engine::log::error(
                                    P + "==>Fetch data " + key +
                                    " fail, becuz time out, using default! Check your network please!<==");
                            }
                            const OvyConfigValue value = GetValueRemote(key);
                            MainThreadDispatcher::wkr()->AddJob([waitOnDone, value] {
                                if (waitOnDone) {
                                    waitOnDone(value);
                                }
                            });
                            ended->set();
                        }});
    // Run at once so that a request made after the fetch is answered without waiting for the next
    // update(); otherwise this starts its clock.
    runWaiters(engine().time().realtimeSinceStartup);
    return whenDone(ended.get());
}

void FireBaseBridge::GetValueRemoteAsync(std::string key, std::function<void(OvyConfigValue)> waitOnDone) {
    GetValueRemote(std::move(key), std::move(waitOnDone)).forget();
}

// Differs from GetValueRemote in three ways: it waits up to 360 seconds, it gives an empty value
// instead of a stored default when the key was not fetched or time ran out, and it calls done
// directly. After a finished fetch, done therefore runs before this method returns.
void FireBaseBridge::GetConfigValueRemote(std::string key, std::function<void(OvyConfigValue)> done) {
    waiters_.push_back({360.0, [this, key, done = std::move(done)](bool timedOut) {
                            OvyConfigValue value(std::nullopt, std::nullopt);
                            if (timedOut) {
                                engine::log::error(P + "==>Fetch data " + key +
                                                   " fail, becuz time out! Check your network please!<==");
                            } else if (std::find(_keyConfigs.begin(), _keyConfigs.end(), key) != _keyConfigs.end()) {
                                value = GetValueRemote(key);
                            } else {
                                engine::log::error(P + "==>Remote dont have key " + key + " !<==");
                            }
                            if (done) {
                                done(value);
                            }
                        }});
    runWaiters(engine().time().realtimeSinceStartup);
}

void FireBaseBridge::OnInitDone(std::function<void()> callback) {
    OnInitDoneAsync(std::move(callback)).forget();
}

engine::Task<void> FireBaseBridge::OnInitDoneAsync(std::function<void()> callback) {
    auto ended = std::make_shared<Completion>();
    // A limit of 0.0 means none: this waiter stays until the fetch is done, which may be never.
    // The task ends once the callback is queued.
    waiters_.push_back({0.0, [callback = std::move(callback), ended](bool) {
                            MainThreadDispatcher::wkr()->AddJob(callback);
                            ended->set();
                        }});
    runWaiters(engine().time().realtimeSinceStartup);
    return whenDone(ended.get());
}

void FireBaseBridge::runWaiters(double now) {
    // Finished waiters leave the list before they run: a callback may start another wait.
    std::vector<Waiter> due;
    std::vector<bool> timedOut;
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        // A negative start marks a new waiter, whose clock begins with this pass.
        if (it->since < 0.0) {
            it->since = now;
        }
        // With a start of 10 and a limit of 180 a waiter expires at 190.
        const bool expired = it->limit > 0.0 && now - it->since >= it->limit;
        if (isFetchDOne() || expired) {
            // Recorded in step with due, so equal indexes belong together. Once the fetch is done
            // a waiter does not count as timed out, even if its limit has passed too.
            timedOut.push_back(!isFetchDOne());
            due.push_back(std::move(*it));
            it = waiters_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < due.size(); ++i) {
        due[i].finish(timedOut[i]);
    }
}

void FireBaseBridge::update() {
    // The loop below leaves the method by return, so work needed on each frame has to stand before
    // it.
    runWaiters(engine().time().realtimeSinceStartup);
    tickDataDebugger(engine().time().realtimeSinceStartup);
    // Held events leave in the order they were sent: all of them once the fetch is done, and each one on its
    // own when it has waited its limit.
    const double now = engine().time().realtimeSinceStartup;
    while (true) {
        Held event;
        bool timedOut = false;
        {
            // The lock covers only picking the event. release() runs without it, so logging and
            // sending do not block threads that call hold().
            std::lock_guard lock(heldMutex_);
            for (auto& e : held_) {
                if (e.since < 0.0) {
                    e.since = now;
                }
            }
            if (held_.empty()) {
                return;
            }
            timedOut = !isFetchDOne();
            // Looking at the front is enough: events are stamped in queue order, so no later one
            // has waited longer. If several have reached the limit, the loop sends them all in
            // this frame.
            if (timedOut && now - held_.front().since < kEventWaitSeconds) {
                return;
            }
            event = std::move(held_.front());
            held_.pop_front();
        }
        release(event, timedOut);
    }
}

// A timeout does not discard the event: it adds an error line and the event is sent as usual. The
// completion is set last, so whoever waits on it continues after the event was handed on.
void FireBaseBridge::release(Held& event, bool timedOut) {
    if (timedOut) {
        // The two forms word the line differently.
        const char* arrow = event.table ? "==> " : "==>";
        engine::log::error(P + arrow + "Logevent " + event.name +
                           " fail, becuz time out! Check your network please!<==");
    }
    if (event.table) {
        sendTable(event.name, event.entries);
    } else {
        sendArray(event.name, std::move(event.parameters));
    }
    if (event.left) {
        event.left->set();
    }
}

void FireBaseBridge::sendArray(const std::string& name, Parameters parameters) {
    engine::log::info(
        P + fmt::format(" ==> call LogEventWithParameter async {0} with {1} parameters", name, parameters.size()));
    // The client is taken now and kept by the job, so the event goes to the client that was
    // current when it was sent.
    auto client = KitEnvironment::current().analytics;
    MainThreadDispatcher::wkr()->AddJob([client, name, parameters = std::move(parameters)] {
        if (parameters.empty()) {
            client->logEvent(name);
        } else {
            client->logEvent(name, parameters);
        }
    });
}

// Unlike sendArray this calls the client directly, without the dispatcher, so the event is logged
// on the calling thread.
void FireBaseBridge::sendTable(const std::string& name, const ParameterTable& table) {
    if (table.empty()) {
        engine::log::error(P + " ==> call LogEventWithParameter but hash null or count = 0 " + name);
        return;
    }
    Parameters parameters;
    for (const auto& [key, value] : table) {
        // Checker returns a string, so the stored value is always a text and the std::get below
        // cannot throw.
        parameters.push_back({Checker(key), Checker(value)});
        engine::log::info(P + "==> LogEvent " + name + "- Key = " + parameters.back().name +
                          " -  Value =" + std::get<std::string>(parameters.back().value) + " <==");
    }
    KitEnvironment::current().analytics->logEvent(name, parameters);
}

// Turns spaces into underscores and drops whatever is not an ASCII letter, a digit, '_', '+' or
// '-': "Level 1.5!" becomes "Level_15". A text without any kept character becomes empty. Only
// table keys and values pass through here, not event names or array parameters.
std::string FireBaseBridge::Checker(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ') {
            c = '_';
        }
        const bool kept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                          c == '+' || c == '-';
        if (kept) {
            out += c;
        }
    }
    return out;
}

void FireBaseBridge::LogLevelStart(std::int32_t level, std::int32_t world) {
    try {
        // Start time and level are remembered for LogLevelEnd. They are taken now, so an event
        // held back for the fetch still carries the time the level began.
        _timePlay = engine().now();
        _timeStamp = std::chrono::duration_cast<std::chrono::seconds>(_timePlay.time_since_epoch()).count();
        _current_level = level;
        _current_worldID = world;
        LogEventWithParameterAsync("level_start", Parameters{{"level", std::int64_t{level}},
                                                             {"world_id", std::int64_t{world}},
                                                             {"time_stamp", _timeStamp},
                                                             {"play_mode", levelMode(world, level)}});
    } catch (const std::exception&) {
        engine::log::error(P + " ==> Error on log start level!");
    }
}

// Reports the play time since the last LogLevelStart and repeats that start's time_stamp, which
// ties the two events together. The error field compares levels only, not worlds: ending level 4
// after starting level 3 gives "4_not_start!".
void FireBaseBridge::LogLevelEnd(std::int32_t level, LevelState state, std::int32_t world) {
    try {
        const double played = std::chrono::duration<double>(engine().now() - _timePlay).count();
        // Any state other than win or lose is reported as "skip".
        const char* status = state == LevelState::win ? "win" : state == LevelState::lose ? "lose" : "skip";
        Parameters parameters{
            {"level", std::int64_t{level}},
            {"status", std::string(status)},
            {"world_id", std::int64_t{world}},
            {"time_play", static_cast<double>(static_cast<float>(played))},
            {"time_stamp", _timeStamp},
            {"success", std::string(state == LevelState::win ? "true" : "false")},
            {"play_mode", levelMode(world, level)},
            {"error", level == _current_level ? std::string("none") : fmt::format("{0}_not_start!", level)},
        };
        LogEventWithParameterAsync("level_end", std::move(parameters));
        // After this reset, a second end for level 3 without a new start reports "3_not_start!".
        // _timePlay is not reset, so its play time still counts from the old start.
        _current_level = 0;
        _current_worldID = 0;
    } catch (const std::exception&) {
        engine::log::error(P + " ==> Error on log end level!");
    }
}

} // namespace sdk
