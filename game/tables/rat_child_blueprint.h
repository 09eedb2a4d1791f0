/*
 * Row layout and reader for the table of rat child levels, holding experience and coin figures, a
 * model key, part scales and an avatar image.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct RatChildRecord {
    // Rows are keyed by their own number, because RatId repeats across the levels of one rat
    // child.
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    int RatId = 0;
    int Level = 0;
    int ExpToLevelUp = 0;
    int RewardCoin = 0;
    std::string KeyAssetModel;
    float ScaleValue = 0;
    float HornScale = 0;
    float ScaleScale = 0;
    float FurBackScale = 0;
    float FurTailScale = 0;
    float WingScale = 0;
    std::string ImgAvatar;
};
// Boost.Describe exposes just the members listed here, so a new field must also join this list.
BOOST_DESCRIBE_STRUCT(RatChildRecord, (),
                      (Id, RatId, Level, ExpToLevelUp, RewardCoin, KeyAssetModel, ScaleValue, HornScale, ScaleScale,
                       FurBackScale, FurTailScale, WingScale, ImgAvatar))

// One row per rat child and level.
class RatChildBlueprint : public framework::GenericBlueprintReaderByRow<RatChildBlueprint, int, RatChildRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"RatChildData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
