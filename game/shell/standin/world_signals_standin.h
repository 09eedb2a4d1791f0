#pragma once

#include "engine/scene/weak.h"
#include "game/player/camera_player_state.h"
#include "game/tables/game_enums.h"

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

class PlayerControl;
class SwitchCameraControl;
class EquipableItem;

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

// The world's signals the player hears and fires; the world subsystem owns them.

// The mini-games; a mini-game's table record id equals its value.
enum class MiniGameType : std::int32_t {
    None = 0,
    CheeseHunt = 1,
    FoodChase = 2,
    SkyRings = 3,
    ZeroGravity = 4,
    RatSniper = 5,
};
BOOST_DESCRIBE_ENUM(MiniGameType, None, CheeseHunt, FoodChase, SkyRings, ZeroGravity, RatSniper)

struct OnInitPlayerControl {
    engine::Weak<PlayerControl> Control;
};

struct OnInitCameraControl {
    engine::Weak<SwitchCameraControl> Control;
};

struct TutorialSignal {
    TutorialType Type{};
};

struct TutorialDisableControlSignal {};

struct PlayerEnableMovementSignal {};

struct StartTransitionMiniGame {
    MiniGameType Type = MiniGameType::None;
    engine::Weak<engine::Transform> StartPos;
};

struct OnStartMiniGameSignal {
    MiniGameType GameType = MiniGameType::None;
};

struct OnChangeCameraAngle {
    CameraAngle Angle = CameraAngle::Forward;
    float YAxis = 0.3f;
};

struct OnEquipJetpackSignal {
    engine::Weak<EquipableItem> Item;
    bool JetpackUnlimited = false;
};

struct OnUnEquipJetpackSignal {
    engine::Weak<EquipableItem> Item;
};

} // namespace game
