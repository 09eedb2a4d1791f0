#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// The player's wallet. A stand-in holding what the shell uses until the progress subsystem fills it.
class GameData : public framework::ILocalData {
public:
    std::int32_t Coin = 0;
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(GameData, (), (Coin))

const framework::LocalDataType& LocalDataTypeOf(GameData*);

} // namespace game
