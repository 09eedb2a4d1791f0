#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One quest of the chain; `CurrentQuest` is the quest's id.
struct QuestData {
    std::int32_t CurrentQuest = 0;
    std::int32_t Progress = 0;
    bool Completed = false;
};
BOOST_DESCRIBE_STRUCT(QuestData, (), (CurrentQuest, Progress, Completed))

// The saved quest records; a missing record is made on first use by the local-data facade.
class ListQuestData : public framework::ILocalData {
public:
    std::vector<std::shared_ptr<QuestData>> ListQuest;

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListQuestData, (), (ListQuest))

const framework::LocalDataType& LocalDataTypeOf(ListQuestData*);

} // namespace game
