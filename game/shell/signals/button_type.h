/*
 * Names the context buttons and the saved currencies as 32-bit enums, described to Boost so that
 * the EnumHelper templates can turn values into text and back.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The heads-up display's context buttons.
enum class ButtonType : std::int32_t {
    Grab = 0,
    Throw = 1,
    Feed = 2,
    Drop = 3,
    AttackFire = 4,
    AttackMelee = 5,
    GroupButtonNormal = 6,
    GroupButtonWeapon = 7,
    Skin = 8,
    ChangeSkin = 9,
    ResetSkin = 10,
    Teleport = 11,
    Fly = 12,
    Drive = 13,
    EnterVehicle = 14,
    ExitVehicle = 15,
};
// An enumerator left out here still compiles, but EnumToString gives its number and StringToEnum
// throws for its name.
BOOST_DESCRIBE_ENUM(ButtonType, Grab, Throw, Feed, Drop, AttackFire, AttackMelee, GroupButtonNormal, GroupButtonWeapon,
                    Skin, ChangeSkin, ResetSkin, Teleport, Fly, Drive, EnterVehicle, ExitVehicle)

// The currency an OnLocalDataChangeSignal names; only Coin is sent.
enum class LocalCurrencyType : std::int32_t { Ads = 0, Coin = 1, Key = 2 };
BOOST_DESCRIBE_ENUM(LocalCurrencyType, Ads, Coin, Key)

} // namespace game
