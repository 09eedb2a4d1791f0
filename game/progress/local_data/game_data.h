#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>

namespace game {

// The player's settings. A stand-in holding what the player's cameras read.
class LocalSettingsData {
public:
    float Sensitivity = 0.5f;
    bool InvertY = false;
};
BOOST_DESCRIBE_STRUCT(LocalSettingsData, (), (Sensitivity, InvertY))

// The player's wallet. A stand-in holding what the shell uses until the progress subsystem fills it.
class GameData : public framework::ILocalData {
public:
    std::int32_t Coin = 0;
    std::shared_ptr<::game::LocalSettingsData> LocalSettingsData;
    void Init() override { LocalSettingsData = std::make_shared<::game::LocalSettingsData>(); }
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(GameData, (), (Coin, LocalSettingsData))

const framework::LocalDataType& LocalDataTypeOf(GameData*);

} // namespace game
