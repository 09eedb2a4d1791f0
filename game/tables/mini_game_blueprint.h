#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct MiniGameRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string Type;
    // Named as the table defines it; other services call this column the prefab key (KeyPrefab).
    std::string KeyTemplate;
    int ProgressTarget = 0;
    float Time = 0;
    std::string ImgTitle;
    bool NeedUnlock = false;
    int Price = 0;
    int AdsCount = 0;
    int TimeToUnlock = 0;
    bool UseReward = false;
    bool Unlocked = false;
    std::string ImgReview;
    bool IsAvailable = false;
    std::string ImgTutorialReview;
    std::string ImgIconNotice;
};
BOOST_DESCRIBE_STRUCT(MiniGameRecord, (),
                      (Id, Type, KeyTemplate, ProgressTarget, Time, ImgTitle, NeedUnlock, Price, AdsCount, TimeToUnlock,
                       UseReward, Unlocked, ImgReview, IsAvailable, ImgTutorialReview, ImgIconNotice))

// One row per mini-game, keyed by the mini-game type (CheeseHunt 1 to RatSniper 5).
class MiniGameBlueprint : public framework::GenericBlueprintReaderByRow<MiniGameBlueprint, int, MiniGameRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"MinigameData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
