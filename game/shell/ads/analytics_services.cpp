/*
 * Passes analytics events on to the single FireBaseBridge instance, moving names and parameters
 * along without keeping or checking them. Initialize only logs which bridge object is in use.
 */
#include "game/shell/ads/analytics_services.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>
#include <utility>

namespace game {

// Gives the scene object's name followed by the bridge's full type name in brackets.
std::string AnalyticsServices::Describe(const sdk::FireBaseBridge& bridge) {
    return fmt::format("{0} ({1})", bridge.gameObject().name(), sdk::FireBaseBridge::kFullName);
}

void AnalyticsServices::Initialize() {
    engine::log::info(fmt::format("Init Firebase Analytics: {0}", Describe(sdk::FireBaseBridge::Instant())));
}

void AnalyticsServices::LogEventWithOneParam(std::string eventName) {
    sdk::FireBaseBridge::Instant().LogEventWithOneParam(std::move(eventName));
}

void AnalyticsServices::LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::Parameters parameters) {
    sdk::FireBaseBridge::Instant().LogEventWithParameterAsync(std::move(eventName), std::move(parameters));
}

// The argument's type picks the overload: this one takes a ParameterTable, the other Parameters.
void AnalyticsServices::LogEventWithParameterAsync(std::string eventName, sdk::FireBaseBridge::ParameterTable table) {
    sdk::FireBaseBridge::Instant().LogEventWithParameterAsync(std::move(eventName), std::move(table));
}

// Runs the callback before returning, so the caller's own setup must be finished first. An empty
// callback is ignored.
void AnalyticsServices::OnInitDone(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

} // namespace game
