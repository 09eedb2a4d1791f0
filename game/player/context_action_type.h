#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The player's context action; the value itself is fired on the bus as the signal.
enum class ContextActionType : std::int32_t {
    None = 0,
    Throw = 1,
    Grab = 2,
    Feed = 3,
    Drop = 4,
    ChangeSkin = 5,
    ResetSkin = 6,
    GetFood = 7,
    Attack = 8,
    EnterVehicle = 9,
    ExitVehicle = 10,
};
BOOST_DESCRIBE_ENUM(ContextActionType, None, Throw, Grab, Feed, Drop, ChangeSkin, ResetSkin, GetFood, Attack,
                    EnterVehicle, ExitVehicle)

} // namespace game
