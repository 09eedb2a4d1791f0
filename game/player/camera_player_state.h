#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// Which of the four orbit cameras around the rat is live.
enum class CameraPlayerState : std::int32_t { Default = 0, Weapon = 1, Tutorial = 2, Vehicle = 3 };
BOOST_DESCRIBE_ENUM(CameraPlayerState, Default, Weapon, Tutorial, Vehicle)

// The fixed view a mini-game turns the cameras to.
enum class CameraAngle : std::int32_t { Forward = 0, Backward = 1, Left = 2, Right = 3 };
BOOST_DESCRIBE_ENUM(CameraAngle, Forward, Backward, Left, Right)

} // namespace game
