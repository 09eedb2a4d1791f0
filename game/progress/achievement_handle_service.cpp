/*
 * Tracks achievement progress, marks goals as reached and pays each reward once. Progress comes in
 * through bus signals or direct calls and is written to records held by the local data service,
 * while goals and rewards are read from the achievement blueprint. A record moves from in progress
 * to HasDone and then to HasClaimed, and no method here moves it back. Reaching a goal fires a
 * notice; the coins wait for a separate RewardAchievementById call.
 */
#include "game/progress/achievement_handle_service.h"

#include "engine/log/log.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/context_signals.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace game {

// Only stores its dependencies; signals have no effect on progress until Initialize subscribes the
// handlers.
AchievementHandleService::AchievementHandleService(std::shared_ptr<AchievementBlueprint> achievementBlueprint,
                                                   std::shared_ptr<LocalDataHandleService> localData,
                                                   std::shared_ptr<INoticePopups> popups,
                                                   std::shared_ptr<framework::SignalBus> signalBus,
                                                   std::shared_ptr<WallBlueprint> wallBlueprint,
                                                   std::shared_ptr<DoorBlueprint> doorBlueprint,
                                                   std::shared_ptr<DecorBlueprint> decorBlueprint)
    : achievementBlueprint_(std::move(achievementBlueprint)), localData_(std::move(localData)),
      popups_(std::move(popups)), signalBus_(std::move(signalBus)), wallBlueprint_(std::move(wallBlueprint)),
      doorBlueprint_(std::move(doorBlueprint)), decorBlueprint_(std::move(decorBlueprint)) {}

void AchievementHandleService::Initialize() {
    engine::log::info("AchievementHandleService initialized");
    signalBus_->TrySubscribe<&AchievementHandleService::IncreaseAchievementByContext>(this);
    signalBus_->TrySubscribe<&AchievementHandleService::CheckDecor>(this);
}

// Returns null for an unknown id after logging it, so callers must check the result before reading
// Goal.
const AchievementRecord* AchievementHandleService::rowOf(std::int32_t id) const {
    const AchievementRecord* row = achievementBlueprint_->Find(id);
    if (!row) {
        engine::log::error(fmt::format("Blueprint AchievementBlueprint doesn't contain Id {0}", id));
    }
    return row;
}

// Sends whether something is claimable, not which achievement changed. The flag is recomputed from
// the records, so callers set HasDone first.
void AchievementHandleService::fireNotice() {
    signalBus_->Fire(NoticeAchievementSignal{HasItemCanClaim()});
}

// Finds or creates: an unknown id gets a new record that is added to local data, so even a plain
// progress query can grow the list. The found pointer is returned as it is, so callers' writes
// land in the stored record. If an id occurs twice, the first record wins. Adding happens after
// the loop, which keeps the list unchanged while it is being walked.
std::shared_ptr<AchievementData> AchievementHandleService::GetAchievementDataById(std::int32_t id) {
    for (const auto& record : localData_->ListAchievementData()) {
        if (record && record->AchievementId == id) {
            return record;
        }
    }
    auto made = std::make_shared<AchievementData>();
    made->AchievementId = id;
    localData_->AddAchievementData(made);
    return made;
}

std::int32_t AchievementHandleService::GetAchievementProgressValueById(std::int32_t id) {
    return GetAchievementDataById(id)->AchievementProgress;
}

// The enum value doubles as the blueprint id. Once HasDone is set, progress is frozen and the
// notice and analytics event cannot repeat from here.
void AchievementHandleService::IncreaseAchievementProgressByType(AchievementType type, std::int32_t amount) {
    const auto id = static_cast<std::int32_t>(type);
    auto record = GetAchievementDataById(id);
    if (record->HasDone) {
        return;
    }
    // Adds in 64 bits and then clamps, so a large sum stops at the limit instead of overflowing:
    // 2147483000 + 1000 is stored as 2147483647. Progress is not capped at the goal, so 9 + 5 with
    // a goal of 10 stores 14.
    record->AchievementProgress = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(record->AchievementProgress) + amount,
                                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const AchievementRecord* row = rowOf(id);
    // Without a blueprint row the new progress is kept, but the achievement cannot complete.
    if (!row || record->AchievementProgress < row->Goal) {
        return;
    }
    record->HasDone = true;
    fireNotice();
    GameAnalytics::LogEventWithParameterAsync("achievement_self_made",
                                              {{"achievement_self_made_id", std::int64_t{id}}});
}

// Overwrites progress even after completion, unlike the increase path, and sends no analytics
// event. HasDone is never cleared: with a goal of 5, setting 6 and then 3 leaves progress 3 and
// the achievement still done.
void AchievementHandleService::SetAchievementProgress(std::int32_t id, std::int32_t value) {
    auto record = GetAchievementDataById(id);
    record->AchievementProgress = value;
    const AchievementRecord* row = rowOf(id);
    if (record->HasDone || !row || value < row->Goal) {
        return;
    }
    record->HasDone = true;
    engine::log::error(fmt::format("{0} has been achieved with progress {1} and goal {2}",
                                   record->AchievementKey.value_or(""), record->AchievementProgress, row->Goal));
    fireNotice();
}

bool AchievementHandleService::HasItemCanClaim() const {
    for (const auto& record : localData_->ListAchievementData()) {
        if (record && record->HasDone && !record->HasClaimed) {
            return true;
        }
    }
    return false;
}

// Picks the first claimable record in list order, not the one with the closest progress. 0 means
// there is none.
std::int32_t AchievementHandleService::GetAchievementNearestHasDone() const {
    for (const auto& record : localData_->ListAchievementData()) {
        if (record && record->HasDone && !record->HasClaimed) {
            return record->AchievementId;
        }
    }
    return 0;
}

std::int32_t AchievementHandleService::GetTotalAchievementsCompleted() const {
    std::int32_t count = 0;
    for (const auto& record : localData_->ListAchievementData()) {
        // The condition groups as (record && HasDone) ? 1 : 0, so null entries add nothing.
        // Claimed achievements still count.
        count += record && record->HasDone ? 1 : 0;
    }
    return count;
}

void AchievementHandleService::RewardAchievementById(std::int32_t id) {
    auto record = GetAchievementDataById(id);
    if (!record->HasDone || record->HasClaimed) {
        engine::log::warning(fmt::format("Achievement {0} is not waiting for a claim; nothing paid", id));
        return;
    }
    // Marked before the popup and the payment, so a repeated call for the same id stops at the
    // check above and pays nothing.
    record->HasClaimed = true;
    const AchievementRecord* row = achievementBlueprint_->Find(id);
    // A missing row pays 0, yet the record stays claimed.
    const std::int32_t reward = row ? row->Reward : 0;
    // Widened before adding, so a balance near the 32-bit limit does not overflow in this sum.
    const std::int64_t after = static_cast<std::int64_t>(localData_->CurrentCoin()) + reward;
    engine::log::error(
        fmt::format("achievementKey assigned is: {0}\nreward added is: {1}\ncurrent coin after adding reward is: {2}",
                    row ? row->QuestName : std::string(), reward, after));
    OpenPopupAchievementNotice(id);
    localData_->SetCurrentCoin(after);
}

// Shows the blueprint row without reading or changing the progress record, so opening the notice
// claims nothing by itself.
void AchievementHandleService::OpenPopupAchievementNotice(std::int32_t id) {
    auto model = std::make_shared<AchievementNoticeModel>();
    model->record = achievementBlueprint_->GetDataById(id);
    popups_->OpenAchievementNotice(std::move(model));
}

// Each Feed action adds exactly one; other actions are ignored.
void AchievementHandleService::IncreaseAchievementByContext(const ContextActionType& action) {
    if (action == ContextActionType::Feed) {
        IncreaseAchievementProgressByType(AchievementType::FeedBabyRat, 1);
    }
}

void AchievementHandleService::CheckDecor(const UnlockDecorSignal&) {
    const std::int32_t count = localData_->DecorCountSum();
    // Adds 1 per signal, not the decor count: totals of 1, 2 and 3 add 0, 1 and 1, until the
    // achievement is done.
    if (count > 1) {
        IncreaseAchievementProgressByType(AchievementType::Unlock2DecorItems, 1);
    }
    // Summed again on each signal, so the target follows the tables: 4 walls, 3 doors and 5 decors
    // need a count of 12.
    const auto all =
        static_cast<std::int32_t>(wallBlueprint_->Count() + doorBlueprint_->Count() + decorBlueprint_->Count());
    if (count >= all) {
        IncreaseAchievementProgressByType(AchievementType::UnlockAllDecorItems, 1);
    }
}

} // namespace game
