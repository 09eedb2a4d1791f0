#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// What a grabbable item is; the items subsystem owns it.
enum class ItemType : std::int32_t { Food = 0, Normal = 1, Weapon = 2, Equipment = 3, RewardBox = 4 };
BOOST_DESCRIBE_ENUM(ItemType, Food, Normal, Weapon, Equipment, RewardBox)

} // namespace game
