#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// Flags of the player's history. A stand-in holding what the shell uses.
class UserLocalData : public framework::ILocalData {
public:
    bool IsFirstSession = false;
    bool IsFirstTimeDead = false;
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(UserLocalData, (), (IsFirstSession, IsFirstTimeDead))

const framework::LocalDataType& LocalDataTypeOf(UserLocalData*);

} // namespace game
