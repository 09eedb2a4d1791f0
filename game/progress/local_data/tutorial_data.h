#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>

namespace game {

// The tutorial's progress. A stand-in holding what the shell uses.
class TutorialData : public framework::ILocalData {
public:
    bool IsIntroPlayed = false;
    bool TutorialCompleted = false;
    std::int32_t CurrentStep = 0;
    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(TutorialData, (), (IsIntroPlayed, TutorialCompleted, CurrentStep))

const framework::LocalDataType& LocalDataTypeOf(TutorialData*);

} // namespace game
