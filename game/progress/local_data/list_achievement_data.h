#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One achievement: its progress, and whether it is done and its reward claimed. The key is never set.
struct AchievementData {
    std::int32_t AchievementId = 0;
    std::int32_t AchievementProgress = 0;
    std::optional<std::string> AchievementKey;
    bool HasDone = false;
    bool HasClaimed = false;
};
BOOST_DESCRIBE_STRUCT(AchievementData, (), (AchievementId, AchievementProgress, AchievementKey, HasDone, HasClaimed))

// The saved achievements; a missing record is made on first use by the local-data facade.
class ListAchievementData : public framework::ILocalData {
public:
    std::vector<std::shared_ptr<AchievementData>> ListAchievement;

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListAchievementData, (), (ListAchievement))

const framework::LocalDataType& LocalDataTypeOf(ListAchievementData*);

} // namespace game
