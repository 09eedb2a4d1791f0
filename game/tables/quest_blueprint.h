#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct QuestRecord {
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string QuestName;
    int Goal = 0;
    int Reward = 0;
};
BOOST_DESCRIBE_STRUCT(QuestRecord, (), (Id, QuestName, Goal, Reward))

// The quest chain, numbered from 1 without gaps; the number of rows is the number of quests.
class QuestBlueprint : public framework::GenericBlueprintReaderByRow<QuestBlueprint, int, QuestRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"QuestData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
