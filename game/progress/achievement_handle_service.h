#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/shell/signals/progress_signals.h"
#include "game/player/context_action_type.h"
#include "game/tables/achievement_blueprint.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/game_enums.h"
#include "game/tables/wall_blueprint.h"

#include <cstdint>
#include <memory>

namespace game {

// Achievement progress by type (the type's value is the table row id and the saved record's id): done at the
// row's goal, claimable until claimed, paid once on the claim.
class AchievementHandleService : public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<AchievementBlueprint, LocalDataHandleService, INoticePopups,
                                             framework::SignalBus, WallBlueprint, DoorBlueprint, DecorBlueprint>;

    AchievementHandleService(std::shared_ptr<AchievementBlueprint> achievementBlueprint,
                             std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<INoticePopups> popups,
                             std::shared_ptr<framework::SignalBus> signalBus,
                             std::shared_ptr<WallBlueprint> wallBlueprint, std::shared_ptr<DoorBlueprint> doorBlueprint,
                             std::shared_ptr<DecorBlueprint> decorBlueprint);

    // Hears the feed action and every decor unlock; nothing unsubscribes (the scope's bus ends the subscriptions).
    void Initialize() override;

    std::shared_ptr<AchievementData> GetAchievementDataById(std::int32_t id);
    std::int32_t GetAchievementProgressValueById(std::int32_t id);
    // Adds progress until the record is done. A type without a table row is logged and ignored, so one missing
    // row cannot abort the gameplay code that reports it.
    void IncreaseAchievementProgressByType(AchievementType type, std::int32_t amount);
    // Sets the progress (also of a done record); done, with the notice signal, once it reaches the goal.
    void SetAchievementProgress(std::int32_t id, std::int32_t value);
    bool HasItemCanClaim() const;
    // The first done and unclaimed record's id; 0 when none.
    std::int32_t GetAchievementNearestHasDone() const;
    std::int32_t GetTotalAchievementsCompleted() const;
    // Pays the row's reward and opens the toast, once per achievement: only a done record that is not claimed
    // yet pays, and the claim is marked here too, so a second claim pays nothing.
    void RewardAchievementById(std::int32_t id);
    void OpenPopupAchievementNotice(std::int32_t id);

private:
    void IncreaseAchievementByContext(const ContextActionType& action);
    void CheckDecor(const UnlockDecorSignal& signal);
    const AchievementRecord* rowOf(std::int32_t id) const;
    void fireNotice();

    std::shared_ptr<AchievementBlueprint> achievementBlueprint_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<INoticePopups> popups_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<WallBlueprint> wallBlueprint_;
    std::shared_ptr<DoorBlueprint> doorBlueprint_;
    std::shared_ptr<DecorBlueprint> decorBlueprint_;
};

} // namespace game
