#pragma once

// The signals of the player, its items and its vehicles. A new signal has every field zero, false or empty.
#include "engine/scene/weak.h"
#include "game/tables/game_enums.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>

namespace game {

class VehicleBase;
class WeaponBase;
class EquipableItem;

enum class VehicleType : std::int32_t { None = 0, Car = 1, Glider = 2 };
BOOST_DESCRIBE_ENUM(VehicleType, None, Car, Glider)

enum class EquipmentType : std::int32_t { None = 0, Jetpack = 1 };
BOOST_DESCRIBE_ENUM(EquipmentType, None, Jetpack)

struct OnPlayerEnterVehicle {
    engine::Weak<VehicleBase> Vehicle;
    VehicleType Type = VehicleType::None;
};

struct OnPlayerExitVehicle {};

// Asks the jetpack to show or hide the fly button by whether it can fly.
struct HandleButtonJetpackSignal {};

// The jetpack's fuel gauge, in seconds of flight.
struct JetpackFillSignal {
    float Current = 0.0f;
    float Total = 0.0f;
};

struct OnEquipWeaponSignal {
    engine::Weak<WeaponBase> Weapon;
};

// Item: the grabbed equipment; only that item equips itself (every equipment item hears the signal, pooled ones
// too).
struct OnEquipItemSignal {
    EquipmentType Type = EquipmentType::None;
    engine::Weak<EquipableItem> Item;
};

struct OnUnEquipItemSignal {
    EquipmentType Type = EquipmentType::None;
};

struct SpawnItemElementSignal {
    std::string ItemKey; // asset key of the weapon's object template
    ::game::WeaponName WeaponName{};
};

// Weapon: the weapon that was used up; the hand recycles it only while it still holds that weapon.
struct RecycleWeaponAfterUseSignal {
    engine::Weak<WeaponBase> Weapon;
};

struct ShowAdsLoadingFillSignal {
    float TrackingThreshold = 0.0f; // seconds the rat must stand in the spot
    bool IsFreeAds = false;         // true when the reward needs an advertisement
};

struct HideAdsLoadingFillSignal {};

struct OnBtnContextClickSignal {
    std::int32_t contextActionType = 0;
};

struct PlayerEmoteSignal {
    PlayerSpecialVFX Special{};
};

struct PlayerVehicleSignal {};

struct ItemElementsSignal {};

} // namespace game
