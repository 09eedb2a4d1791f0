#pragma once

// The signals of the world: quests, the tutorial, the rat children, the rat house, the customers, audio volumes,
// room culling and the mini-games. A new signal has every field zero, false or empty, except the two `YAxis`
// fields, which start at 0.3. Fields naming a component of another subsystem hold a weak reference only.
#include "engine/scene/weak.h"
#include "game/player/camera_player_state.h"
#include "game/tables/game_enums.h"

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

class PlayerControl;
class SwitchCameraControl;
class CustomerBehaviourController;
class EquipableItem;

// ---- quests

struct NextQuestSignal {};
struct StartQuestSignal {
    std::int32_t QuestID = 0;
};
struct CompletedAllQuestSignal {};
struct CheatQuestSignal {
    std::int32_t QuestID = 0;
};
struct QuestSignal {};

// ---- tutorial

// Starts the tutorial chain at a step; the chain passes over the steps already finished.
struct StartTutorial {
    std::int32_t Id = 0;
};
struct NextStepTutorial {
    float delayDuration = 0.0f;
};
struct OnInitPlayerControl {
    engine::Weak<PlayerControl> Control;
};
struct OnInitCameraControl {
    engine::Weak<SwitchCameraControl> Control;
};
struct TutorialSignal {
    TutorialType Type = TutorialType::None;
};
struct FeedTutorialSignal {
    std::int32_t ratId = 0;
};
struct LockDoorSignal {
    bool IsLock = false;
};
struct TutorialDisableControlSignal {};
struct TutorialEnableControlSignal {};
struct HideControlUISignal {};
struct TutorialDisableLookCameraSignal {};
struct TutorialEnableLookCameraSignal {};
struct OnTutorialCompleteAll {};
struct PlayerEnableMovementSignal {};
struct CloseCoinPopup {};
struct CloseWeaponPopup {};

// ---- rat children

struct RatChildFeedingSignal {
    std::int32_t RatId = 0;
    std::int32_t FoodId = 0; // food table id
    std::string FoodName;
    std::int32_t FoodValue = 0; // the food row's experience
};
struct FoodRequireSignal {
    std::int32_t FoodID = 0;
    std::int32_t RatID = 0;
    std::string RatAvatar; // sprite key
    std::string FoodName;
    std::string FoodIcon; // sprite key
    bool IsSelected = false;
};
struct EndFoodRequireSignal {};
struct GetInfoFoodRequireSignal {
    std::string FoodRequireName; // asset key of the ordered food's object template
};
struct GetFoodRewardInfoSignal {
    std::string FoodRewardInfo; // asset key of the rewarded food's object template
};
struct RatChildLevelUpSignal {
    std::int32_t Level = 0;
    std::int32_t RatId = 0;
    std::int32_t Reward = 0; // coins
};
struct OnRatMaxLevelSignal {};
struct OnRatOrderSignal {};

// ---- rat house

struct UnlockDecorCheatSignal {};
struct RatKidLevelCreativeSignal {
    std::int32_t RatId = 0;
};

// ---- customers

struct RemoveCustomerSignal {
    engine::Weak<CustomerBehaviourController> customer; // the customer leaving
};
struct SpawnNewCustomerSignal {};

// ---- audio

enum class SoundType : std::int32_t { Music = 0, Sound = 1 };
BOOST_DESCRIBE_ENUM(SoundType, Music, Sound)

struct OnChangeVolume {
    SoundType Type = SoundType::Music;
    float Value = 0.0f; // the new volume, 0 to 1
};

// ---- room culling

// Room flags of the world's culling.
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

// Tells the room culling which rooms to show.
struct OnEnableCulling {
    CullingPosition Position = CullingPosition::None;
};
struct RemoveCachedMesh {
    std::vector<engine::Weak<engine::Collider>> ListCol; // colliders of an object picked up
};

// ---- mini-games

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

enum class MiniGameGrade : std::int32_t { None = 0, APlusGrade = 1, AGrade = 2, BGrade = 3, CGrade = 4, FGrade = 5 };
BOOST_DESCRIBE_ENUM(MiniGameGrade, None, APlusGrade, AGrade, BGrade, CGrade, FGrade)

struct StartTransitionMiniGame {
    MiniGameType Type = MiniGameType::None;
    engine::Weak<engine::Transform> StartPos;
};
struct OnSetInfoMiniGameSignal {
    MiniGameType GameType = MiniGameType::None;
    engine::Weak<engine::Transform> StartSpawnPos;
    engine::Weak<engine::Transform> EndSpawnPos;
    CameraAngle StartAngle = CameraAngle::Forward;
    float YAxis = 0.3f;
};
struct OnSetupMiniGameSignal {
    MiniGameType GameType = MiniGameType::None;
};
struct EndTransitionMiniGame {};
struct OnChangeCameraAngle {
    CameraAngle Angle = CameraAngle::Forward;
    float YAxis = 0.3f;
};
struct StartSoundMiniGameSignal {};
struct OnStartMiniGameSignal {
    MiniGameType GameType = MiniGameType::None;
};
struct OnBoostSpeedMiniGame {
    float Value = 0.0f;     // speed factor
    float SpeedTime = 0.0f; // seconds
};
struct OnBoostFreezeTimeMiniGame {
    float FreezeTime = 0.0f; // seconds
};
struct OnMiniGameIncreaseProgressSignal {
    std::int32_t Amount = 0;
};
struct MinigameProgressSignal {
    float Current = 0.0f;
};
struct UpdateTimeMiniGameSignal {
    float Time = 0.0f; // seconds left
};
struct MiniGameFreezeUISignal {
    bool IsEnable = false;
};
struct OnEndMiniGameSignal {
    bool IsWin = false;
};
struct CompleteMiniGame {};
struct EnableNpc {};
struct CancelMinigameSignal {};
struct StartCounterTimeUnlockMiniGame {};
struct MiniGameTimeUnlock {
    std::int32_t Time = 0; // play-time seconds
};
struct EndCounterTimeUnlockMiniGame {};
struct MiniGameSignal {};
struct SkyRingEnableNextRingSignal {};
struct OnEquipJetpackSignal {
    engine::Weak<EquipableItem> Item;
    bool JetpackUnlimited = false;
};
struct OnUnEquipJetpackSignal {
    engine::Weak<EquipableItem> Item;
};

} // namespace game
