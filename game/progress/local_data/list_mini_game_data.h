#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// Saved by its subsystem; an empty stand-in until that subsystem fills it.
class ListMiniGameData : public framework::ILocalData {
public:
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListMiniGameData, (), ())

const framework::LocalDataType& LocalDataTypeOf(ListMiniGameData*);

} // namespace game
