#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct MiniGameRewardRecord {
    static constexpr std::string_view CsvHeaderKey = "GradeId";
    int GradeId = 0;
    int RewardFoodValue = 0;
    int RewardCoinValue = 0;
};
BOOST_DESCRIBE_STRUCT(MiniGameRewardRecord, (), (GradeId, RewardFoodValue, RewardCoinValue))

// Mini-game rewards, keyed by the result grade (APlusGrade 1 to FGrade 5); the food is a FoodBlueprint id.
class MiniGameRewardBlueprint
    : public framework::GenericBlueprintReaderByRow<MiniGameRewardBlueprint, int, MiniGameRewardRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"MinigameRewardData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
