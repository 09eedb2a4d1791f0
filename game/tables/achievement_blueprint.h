/*
 * Defines the row type and the reader class of the AchievementData table, binding int keys to
 * AchievementRecord through the reader template.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct AchievementRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string QuestName;
    std::string QuestObjective;
    std::string ImgIcon;
    std::string ImgIconNotCompleted;
    std::string Type;
    int Goal = 0;
    int Reward = 0;
};
// Boost.Describe sees just the members listed here, so a new field has to be added to both the
// struct and this list.
BOOST_DESCRIBE_STRUCT(AchievementRecord, (),
                      (Id, QuestName, QuestObjective, ImgIcon, ImgIconNotCompleted, Type, Goal, Reward))

// Achievements, keyed by the AchievementType value.
class AchievementBlueprint
    : public framework::GenericBlueprintReaderByRow<AchievementBlueprint, int, AchievementRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"AchievementData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
