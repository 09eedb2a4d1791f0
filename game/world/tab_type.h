#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The decor shop's tabs, and the rat-house lists they stand for.
enum class TabType : std::int32_t { Door = 0, Decor = 1, Wall = 2 };
BOOST_DESCRIBE_ENUM(TabType, Door, Decor, Wall)

} // namespace game
