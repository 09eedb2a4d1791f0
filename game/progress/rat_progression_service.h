#pragma once

#include "framework/di/container.h"
#include "game/progress/local_data_handle_service.h"
#include "game/tables/rat_child_blueprint.h"

#include <cstdint>
#include <memory>

namespace game {

// The rat-child table's numbers for a child at its saved level L (the record is made at level 1 when missing).
// The experience to leave level L is on the row of level L + 1. A look-up without a row throws
// std::out_of_range; callers compare the level with GetMaxLevel first.
class IRatProgressionService {
public:
    virtual ~IRatProgressionService() = default;
    virtual std::int32_t GetExpToLevelUp(std::int32_t ratId) = 0;
    virtual std::int32_t GetPreviousExp(std::int32_t ratId) = 0;
    virtual std::int32_t GetRewardCoin(std::int32_t ratId) = 0;
    virtual float GetScaleValue(std::int32_t ratId) = 0;
    virtual const RatChildRecord& GetChildRecord(std::int32_t ratId) = 0;
    // The number of the child's rows (not the largest level among them).
    virtual std::int32_t GetMaxLevel(std::int32_t ratId) = 0;
};

class RatProgressionService : public IRatProgressionService {
public:
    using Dependencies = framework::di::Deps<LocalDataHandleService, RatChildBlueprint>;
    using Interfaces = framework::di::TypeList<IRatProgressionService>;

    RatProgressionService(std::shared_ptr<LocalDataHandleService> localData,
                          std::shared_ptr<RatChildBlueprint> ratChildBlueprint)
        : localData_(std::move(localData)), ratChildBlueprint_(std::move(ratChildBlueprint)) {}

    std::int32_t GetExpToLevelUp(std::int32_t ratId) override;
    std::int32_t GetPreviousExp(std::int32_t ratId) override;
    std::int32_t GetRewardCoin(std::int32_t ratId) override;
    float GetScaleValue(std::int32_t ratId) override;
    const RatChildRecord& GetChildRecord(std::int32_t ratId) override;
    std::int32_t GetMaxLevel(std::int32_t ratId) override;

private:
    // The first row, in table order, of that child and level.
    const RatChildRecord& rowOf(std::int32_t ratId, std::int32_t level) const;
    std::int32_t levelOf(std::int32_t ratId);

    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<RatChildBlueprint> ratChildBlueprint_;
};

} // namespace game
