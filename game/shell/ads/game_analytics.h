#pragma once

#include "sdk/firebase/fire_base_bridge.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace game::GameAnalytics {

// The game's analytics events leave through these sinks: the kit's analytics bridge once the composition
// connects them, a recorder in tests (tests/game/analytics_recorder.h). Nothing is sent while a sink is unset.
using Parameters = sdk::FireBaseBridge::Parameters;
inline std::function<void(const std::string&)> OneParamSink;
inline std::function<void(const std::string&, const Parameters&)> ParameterSink;
inline std::function<void(std::int32_t level, std::int32_t world)> LevelStartSink;
inline std::function<void(std::int32_t level, sdk::LevelState state, std::int32_t world)> LevelEndSink;

// An analytics event with the single integer parameter "value" = 1.
inline void LogEventWithOneParam(const std::string& name) {
    if (OneParamSink) {
        OneParamSink(name);
    }
}

// An event with its parameters; fire-and-forget (the kit holds it until its remote values are fetched).
inline void LogEventWithParameterAsync(const std::string& name, const Parameters& parameters) {
    if (ParameterSink) {
        ParameterSink(name, parameters);
    }
}

// "level_start" and "level_end"; the kit adds the time stamps and the play time.
inline void LogLevelStart(std::int32_t level, std::int32_t world) {
    if (LevelStartSink) {
        LevelStartSink(level, world);
    }
}
inline void LogLevelEnd(std::int32_t level, sdk::LevelState state, std::int32_t world) {
    if (LevelEndSink) {
        LevelEndSink(level, state, world);
    }
}

// Points every sink at the kit's analytics bridge.
inline void ConnectToKit() {
    OneParamSink = [](const std::string& name) { sdk::FireBaseBridge::Instant().LogEventWithOneParam(name); };
    ParameterSink = [](const std::string& name, const Parameters& parameters) {
        sdk::FireBaseBridge::Instant().LogEventWithParameterAsync(name, parameters);
    };
    LevelStartSink = [](std::int32_t level, std::int32_t world) {
        sdk::FireBaseBridge::Instant().LogLevelStart(level, world);
    };
    LevelEndSink = [](std::int32_t level, sdk::LevelState state, std::int32_t world) {
        sdk::FireBaseBridge::Instant().LogLevelEnd(level, state, world);
    };
}

inline void Disconnect() {
    OneParamSink = nullptr;
    ParameterSink = nullptr;
    LevelStartSink = nullptr;
    LevelEndSink = nullptr;
}

} // namespace game::GameAnalytics
