/*
 * Answers questions about a rat child by joining its saved level with the table: levelOf reads the
 * level and rowOf scans the rows for that child and level. No result is cached here, so each call
 * uses the level saved at that moment.
 */
#include "game/progress/rat_progression_service.h"

#include <fmt/format.h>
#include <stdexcept>

namespace game {

const RatChildRecord& RatProgressionService::rowOf(std::int32_t ratId, std::int32_t level) const {
    for (const auto& [id, row] : *ratChildBlueprint_) {
        if (row.RatId == ratId && row.Level == level) {
            return row;
        }
    }
    throw std::out_of_range(fmt::format("No rat-child row for rat {0} at level {1}", ratId, level));
}

std::int32_t RatProgressionService::levelOf(std::int32_t ratId) {
    return localData_->GetRatDataById(ratId)->Level;
}

std::int32_t RatProgressionService::GetExpToLevelUp(std::int32_t ratId) {
    // For a child at level 2 this reads the level 3 row, while GetPreviousExp reads the level 2
    // row. At the last level there is no next row and rowOf throws.
    return rowOf(ratId, levelOf(ratId) + 1).ExpToLevelUp;
}

std::int32_t RatProgressionService::GetPreviousExp(std::int32_t ratId) {
    return rowOf(ratId, levelOf(ratId)).ExpToLevelUp;
}

std::int32_t RatProgressionService::GetRewardCoin(std::int32_t ratId) {
    return rowOf(ratId, levelOf(ratId)).RewardCoin;
}

float RatProgressionService::GetScaleValue(std::int32_t ratId) {
    return rowOf(ratId, levelOf(ratId)).ScaleValue;
}

const RatChildRecord& RatProgressionService::GetChildRecord(std::int32_t ratId) {
    return rowOf(ratId, levelOf(ratId));
}

std::int32_t RatProgressionService::GetMaxLevel(std::int32_t ratId) {
    // Rows for levels 1, 2 and 3 give 3; the count equals the top level only while levels start at
    // 1 without gaps or repeats.
    std::int32_t count = 0;
    for (const auto& [id, row] : *ratChildBlueprint_) {
        count += row.RatId == ratId ? 1 : 0;
    }
    return count;
}

} // namespace game
