#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// The level the win state counts up.
class LevelData : public framework::ILocalData {
public:
    std::int32_t Level = 0;

    void Init() override { Level = 1; }
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(LevelData, (), (Level))

const framework::LocalDataType& LocalDataTypeOf(LevelData*);

} // namespace game
