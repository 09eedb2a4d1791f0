#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The player camera's modes; the player subsystem owns them.
enum class CameraPlayerState : std::int32_t { Default = 0, Weapon = 1, Tutorial = 2, Vehicle = 3 };
BOOST_DESCRIBE_ENUM(CameraPlayerState, Default, Weapon, Tutorial, Vehicle)

} // namespace game
