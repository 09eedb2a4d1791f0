#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// Saved by its subsystem; an empty stand-in until that subsystem fills it.
class ListQuestData : public framework::ILocalData {
public:
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListQuestData, (), ())

const framework::LocalDataType& LocalDataTypeOf(ListQuestData*);

} // namespace game
