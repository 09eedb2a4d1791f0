#pragma once

#include "engine/prefs/preference_store.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/ui_runtime.h"
#include "game/progress/local_day_service.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

struct InteractNPC;

// On the first day only: counts rat-child feedings and interactions with characters (kept in their preference
// keys) and reports each with the play time since the previous one. Mini-game time and paused time do not count.
class GameplayTrackingService : public framework::IInitializable,
                                public framework::ITickable,
                                public framework::di::IDisposable {
public:
    static constexpr std::int32_t FirstDay = 0;
    static constexpr std::string_view FeedCountKey = "rat_feed_count_day0";
    static constexpr std::string_view InteractCountKey = "npc_interact_count_day0";

    using Dependencies =
        framework::di::Deps<ILocalDayService, framework::SignalBus, engine::PreferenceStore, framework::UIRuntime>;

    GameplayTrackingService(std::shared_ptr<ILocalDayService> localDayService,
                            std::shared_ptr<framework::SignalBus> signalBus,
                            std::shared_ptr<engine::PreferenceStore> store,
                            std::shared_ptr<framework::UIRuntime> runtime)
        : localDayService_(std::move(localDayService)), signalBus_(std::move(signalBus)), store_(std::move(store)),
          runtime_(std::move(runtime)) {}

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // "{minutes}:{seconds:00}" of a time, hours dropped (75.4 s reads 1:15).
    static std::string FormatTime(double seconds);

    std::int32_t FeedingCount() const { return feedingCount; }
    std::int32_t InteractCount() const { return interactCount; }
    float FeedTime() const { return static_cast<float>(feedTime); }
    float InteractTime() const { return static_cast<float>(interactTime); }

private:
    void OnRatChildFeeding(const RatChildFeedingSignal&);
    void OnInteractNpc();
    void OnStartMiniGame(const OnStartMiniGameSignal&) { isMiniGame = true; }
    void OnEndMiniGame(const OnEndMiniGameSignal&) { isMiniGame = false; }
    void OnCancelMiniGame() { isMiniGame = false; }
    void Report(std::int32_t& count, std::string_view key, const std::string& eventName, const std::string& prefix,
                double& time);

    std::shared_ptr<ILocalDayService> localDayService_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<framework::UIRuntime> runtime_;
    std::int32_t feedingCount = 0;
    std::int32_t interactCount = 0;
    // Summed in double: a float sum of a minute of frame deltas is already a millisecond short.
    double feedTime = 0.0;
    double interactTime = 0.0;
    bool isMiniGame = false;
    bool isFirstDay = false;
};

} // namespace game
