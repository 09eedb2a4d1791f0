#pragma once

#include "game/shell/ads/game_analytics.h"
#include "services/firebase/analytics_client.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::testing {

// Takes the game's analytics sinks for its lifetime and keeps every event with its parameters, in the order sent.
// "level_start" and "level_end" are kept with the parameters the game decides ("level", "world_id", and the
// state's name as "status"); the kit's time stamps and play time are the kit's own tests' business.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() {
        GameAnalytics::OneParamSink = [this](const std::string& name) {
            events.push_back({name, {{"value", std::int64_t{1}}}});
        };
        GameAnalytics::ParameterSink = [this](const std::string& name, const GameAnalytics::Parameters& parameters) {
            events.push_back({name, parameters});
        };
        GameAnalytics::LevelStartSink = [this](std::int32_t level, std::int32_t world) {
            events.push_back({"level_start", {{"level", std::int64_t{level}}, {"world_id", std::int64_t{world}}}});
        };
        GameAnalytics::LevelEndSink = [this](std::int32_t level, sdk::LevelState state, std::int32_t world) {
            static const char* const names[] = {"win", "lose", "skip"};
            events.push_back({"level_end",
                              {{"level", std::int64_t{level}},
                               {"status", std::string(names[static_cast<int>(state)])},
                               {"world_id", std::int64_t{world}}}});
        };
    }
    ~AnalyticsRecorder() { GameAnalytics::Disconnect(); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    std::vector<services::AnalyticsEvent> named(const std::string& name) const {
        std::vector<services::AnalyticsEvent> found;
        for (const auto& e : events) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : events) {
            all.push_back(e.name);
        }
        return all;
    }

    std::vector<services::AnalyticsEvent> events;
};

} // namespace game::testing
