#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// The decor shop's tabs; the decor subsystem owns them.
enum class TabType : std::int32_t { Door = 0, Decor = 1, Wall = 2 };
BOOST_DESCRIBE_ENUM(TabType, Door, Decor, Wall)

} // namespace game
