#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// Saved by its subsystem; an empty stand-in until that subsystem fills it.
class ListAchievementData : public framework::ILocalData {
public:
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListAchievementData, (), ())

const framework::LocalDataType& LocalDataTypeOf(ListAchievementData*);

} // namespace game
