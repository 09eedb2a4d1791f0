/*
 * Measures how long the player goes between feedings and between character interactions, and
 * reports each one to analytics. Initialize reads the day once; on any day but the first it
 * subscribes to nothing, and Tick and Dispose return at once. Tick adds the frame time to two
 * separate sums, and each signal sends its own sum through Report, which then zeroes it.
 */
#include "game/world/gameplay_tracking_service.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/player_signals.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace game {

// Negative times read as 0:00. After the rounding, part seconds are cut, so 75.9 s gives 1:15, and
// so does 3675 s because the hours are dropped.
std::string GameplayTrackingService::FormatTime(double seconds) {
    // Taken to the nearest millisecond first, so a time summed from frame deltas (64.9999 s) reads as meant (1:05).
    const auto millis = static_cast<std::int64_t>(std::llround(std::max(seconds, 0.0) * 1000.0));
    const std::int64_t whole = millis / 1000;
    return fmt::format("{0}:{1:02}", (whole / 60) % 60, whole % 60);
}

void GameplayTrackingService::Initialize() {
    isFirstDay = localDayService_->GetCurrentDay() == FirstDay;
    if (!isFirstDay) {
        return;
    }
    // The counts go on from the stored values, while the times start at zero in each session.
    feedingCount = store_->getInt(FeedCountKey, 0);
    interactCount = store_->getInt(InteractCountKey, 0);
    feedTime = 0.0;
    interactTime = 0.0;
    signalBus_->Subscribe<&GameplayTrackingService::OnRatChildFeeding>(this);
    signalBus_->Subscribe<InteractNPC, &GameplayTrackingService::OnInteractNpc>(this);
    signalBus_->Subscribe<&GameplayTrackingService::OnStartMiniGame>(this);
    signalBus_->Subscribe<&GameplayTrackingService::OnEndMiniGame>(this);
    signalBus_->Subscribe<CancelMinigameSignal, &GameplayTrackingService::OnCancelMiniGame>(this);
}

void GameplayTrackingService::Tick() {
    if (!isFirstDay || isMiniGame || !runtime_ || !runtime_->engine) {
        return;
    }
    // Both sums grow together, but a report zeroes only its own, so a feeding does not shorten the
    // interaction time.
    const double delta = runtime_->engine->time().deltaTime;
    feedTime += delta;
    interactTime += delta;
}

void GameplayTrackingService::Dispose() {
    if (!isFirstDay) {
        return;
    }
    signalBus_->TryUnsubscribe<&GameplayTrackingService::OnRatChildFeeding>(this);
    signalBus_->TryUnsubscribe<InteractNPC, &GameplayTrackingService::OnInteractNpc>(this);
    signalBus_->TryUnsubscribe<&GameplayTrackingService::OnStartMiniGame>(this);
    signalBus_->TryUnsubscribe<&GameplayTrackingService::OnEndMiniGame>(this);
    signalBus_->TryUnsubscribe<CancelMinigameSignal, &GameplayTrackingService::OnCancelMiniGame>(this);
}

// The count and the time are references to the members of one kind of event, so the caller must
// pass a matching pair.
void GameplayTrackingService::Report(std::int32_t& count, std::string_view key, const std::string& eventName,
                                     const std::string& prefix, double& time) {
    // Stops at the largest value, since going past it would overflow a signed integer.
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
    // Stored before the event is sent, so the next session continues from the number reported.
    store_->setInt(key, count);
    store_->save();
    const std::string text = FormatTime(time);
    GameAnalytics::LogEventWithParameterAsync(eventName,
                                              {{prefix + "count_id", std::int64_t{count}}, {prefix + "time", text}});
    engine::log::info(
        fmt::format("[GameplayTrackingService] Event: {0} | Count: {1} | Time: {2}", eventName, count, text));
    time = 0.0;
}

void GameplayTrackingService::OnRatChildFeeding(const RatChildFeedingSignal&) {
    Report(feedingCount, FeedCountKey, "rat_feed_time_d0", "rat_feed_time_d0_", feedTime);
}

void GameplayTrackingService::OnInteractNpc() {
    Report(interactCount, InteractCountKey, "npc_troll_time_d0", "npc_troll_time_d0_", interactTime);
}

} // namespace game
