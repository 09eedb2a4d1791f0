/*
 * Defines two small saved classes whose defaults differ from what Init sets, so a test can tell a
 * fresh object from one read from a document. Only the described members reach the JSON text.
 */
#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace framework::testing {

enum class Mood { Calm = 0, Angry = 3 };

struct GameProgress : ILocalData {
    int Coins = 100;
    std::string Name = "rat";
    Mood Current = Mood::Calm;
    std::vector<int> Levels{1};
    bool initialised = false; // not described: not saved
    void Init() override { initialised = true; }
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(GameProgress, (), (Coins, Name, Current, Levels))
const LocalDataType& LocalDataTypeOf(GameProgress*);

struct Tutorial : ILocalData {
    bool Completed = false;
    // Init changes this to 1, so a 0 means that Init did not run.
    int Step = 0;
    void Init() override { Step = 1; }
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(Tutorial, (), (Completed, Step))
const LocalDataType& LocalDataTypeOf(Tutorial*);

} // namespace framework::testing
