/*
 * Holds the saved profile of the player: level, name, skins, time in game and a set of one-time
 * flags. A new profile takes the member defaults plus the name set in Init, and the describe list
 * below the class tells reflection which members exist.
 */
#pragma once

#include "framework/userdata/local_data.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Flags of the player's history and first-time rewards. `CurrentPlayer` is stored last.
class UserLocalData : public framework::ILocalData {
public:
    std::int32_t Level = 0;
    // Optional, so a name that was never set stays distinct from an empty one.
    std::optional<std::string> NamePlayer;
    std::vector<std::string> PlayerSkin;
    bool IsFirstSession = false;
    std::int32_t CurrentTimeInGame = 0;
    bool IsEnableQuest = false;
    bool IsUnlockSpecialShit = false;
    bool IsUnlockSpecialFart = false;
    bool IsFirstRewardOnMap = false;
    bool IsFirstTimeTeleport = false;
    bool IsUnlockTeleport = false;
    bool IsFirstTimeRewardBox = false;
    bool IsFirstTimeJetpack = false;
    bool IsFirstTimeBoostMiniGame = false;
    bool IsFirstTimeVendingMachine = false;
    bool IsFirstTimeDead = false;
    std::optional<std::string> CurrentPlayer;

    // Only the name is given a value; CurrentPlayer stays unset until other code assigns it.
    void Init() override { NamePlayer = "TestPlayer"; }
    void OnDataLoaded() override {}
};
// Reflection visits the members in this order, so CurrentPlayer has to stay at the end of the
// list.
BOOST_DESCRIBE_STRUCT(UserLocalData, (),
                      (Level, NamePlayer, PlayerSkin, IsFirstSession, CurrentTimeInGame, IsEnableQuest,
                       IsUnlockSpecialShit, IsUnlockSpecialFart, IsFirstRewardOnMap, IsFirstTimeTeleport,
                       IsUnlockTeleport, IsFirstTimeRewardBox, IsFirstTimeJetpack, IsFirstTimeBoostMiniGame,
                       IsFirstTimeVendingMachine, IsFirstTimeDead, CurrentPlayer))

const framework::LocalDataType& LocalDataTypeOf(UserLocalData*);

} // namespace game
