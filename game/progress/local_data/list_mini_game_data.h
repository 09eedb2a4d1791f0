#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One mini-game: the best run, the attempts and whether it is open.
struct MiniGameData {
    std::int32_t MiniGameId = 0;
    float MiniGameBestTime = 0.0f;
    std::int32_t MiniGameBestProgress = 0;
    std::int32_t MiniGameAttempts = 0;
    bool Unlocked = false;
};
BOOST_DESCRIBE_STRUCT(MiniGameData, (),
                      (MiniGameId, MiniGameBestTime, MiniGameBestProgress, MiniGameAttempts, Unlocked))

// The saved mini-game records; a missing record is made on first use by the local-data facade.
class ListMiniGameData : public framework::ILocalData {
public:
    std::vector<std::shared_ptr<MiniGameData>> ListMiniGame;

    void Init() override {}
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(ListMiniGameData, (), (ListMiniGame))

const framework::LocalDataType& LocalDataTypeOf(ListMiniGameData*);

} // namespace game
