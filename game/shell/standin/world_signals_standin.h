#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

// Room flags of the world's culling; the world subsystem owns them.
enum class CullingPosition : std::int32_t {
    None = 0,
    RatHouse = 1,
    Storage = 2,
    DiningRoom = 4,
    Kitchen = 8,
    Toilet = 16,
    Entrance = 32,
};
BOOST_DESCRIBE_ENUM(CullingPosition, None, RatHouse, Storage, DiningRoom, Kitchen, Toilet, Entrance)

// Tells the room culling which room is active.
struct OnEnableCulling {
    CullingPosition Position = CullingPosition::None;
};

// Starts the tutorial chain at a step; the chain passes over the steps already finished.
struct StartTutorial {
    std::int32_t Id = 0;
};

} // namespace game
