/*
 * Gathers the fixed strings and numbers for animators, tags, layers, cameras and the sound pool.
 * The structs hold static constexpr members, so no object of them is needed, and the string views
 * point at literals that last for the whole program. Plain structs are each followed by a
 * Boost.Describe list written by hand, while Sound takes its members from one X-macro that also
 * fills SoundNames. Where an identifier and its text differ, the text is the value that callers
 * receive, so look names up by value and not by member name.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string_view>

// Named constants shared by the game's subsystems. Each class holds constants only; they are described so that
// tools and tests can list them.
namespace game {

// Mini-game result grades and their reward icons (sprite keys).
struct Grade {
    // These are text keys, while MiniGameRewardRecord identifies a grade by the int GradeId, so
    // going from one to the other needs an explicit mapping.
    static constexpr std::string_view APlusGrade = "a_plus_grade";
    static constexpr std::string_view AGrade = "a_grade";
    static constexpr std::string_view BGrade = "b_grade";
    static constexpr std::string_view CGrade = "c_grade";
    static constexpr std::string_view FGrade = "f_grade";
    // Reward icons exist for four of the five grades. FGrade has no counterpart, so code that
    // pairs a grade with its icon needs a separate path for it.
    static constexpr std::string_view APlusReward = "rw_ham_icon";
    static constexpr std::string_view AReward = "rw_beef_icon";
    static constexpr std::string_view BReward = "rw_pizza_icon";
    static constexpr std::string_view CReward = "rw_cheese_icon";
};
// Boost.Describe treats these as static members: a lister has to request mod_static together with
// the access level, and gets a plain pointer to each constant, not a pointer to member.
BOOST_DESCRIBE_STRUCT(Grade, (), (APlusGrade, AGrade, BGrade, CGrade, FGrade, APlusReward, AReward, BReward, CReward))

// The chef's animation states and its hit-reaction parameter.
struct ChefAnim {
    static constexpr std::string_view Chef_Idle = "Chef_Idle";
    static constexpr std::string_view Chef_Walk = "Chef_Walk";
    static constexpr std::string_view Chef_Cook = "Chef_Cook";
    static constexpr std::string_view Chef_Alert = "Chef_Alert";
    // CustomerAnim has a member of the same name whose text is "Telloff", so the two constants
    // cannot stand in for each other.
    static constexpr std::string_view ChuiBay = "ChuiBay";
    static constexpr std::string_view Chef_CantFind = "Chef_CantFind";
    static constexpr std::string_view Chef_Slip = "Chef_Slip";
    static constexpr std::string_view Chef_Bring = "Chef_Bring";
    static constexpr std::string_view Chef_Attack = "Chef_Attack";
    static constexpr std::string_view Chef_Chase = "Chef_Chase";
    static constexpr std::string_view Chef_StopChase = "Chef_StopChase";
    static constexpr std::string_view Chef_Tired = "Chef_Tired";
    static constexpr std::string_view Chef_HitReaction = "Chef_HitReaction";
    // The text is "Chef_CleanUp", longer than the identifier. A state name built from the
    // reflected member name would give "Chef_Clean" and miss it.
    static constexpr std::string_view Chef_Clean = "Chef_CleanUp";
    static constexpr std::string_view Chef_Electric = "Chef_Electric";
    static constexpr std::string_view Chef_DiscoBall = "Chef_DiscoBall";
    // A parameter and not a state: its text is "HitReaction", whereas the state above is
    // "Chef_HitReaction". The prefix keeps the two apart, so pass each one to the matching kind of
    // animator call.
    static constexpr std::string_view AnimParam_HitReaction = "HitReaction";
};
// The compiler rejects a listed name that does not exist, but it does not notice a constant that
// was left out; such a constant still works in code and is simply skipped by anything that walks
// the list.
BOOST_DESCRIBE_STRUCT(ChefAnim, (),
                      (Chef_Idle, Chef_Walk, Chef_Cook, Chef_Alert, ChuiBay, Chef_CantFind, Chef_Slip, Chef_Bring,
                       Chef_Attack, Chef_Chase, Chef_StopChase, Chef_Tired, Chef_HitReaction, Chef_Clean, Chef_Electric,
                       Chef_DiscoBall, AnimParam_HitReaction))

// The customers' animation states and their hit-reaction parameter.
struct CustomerAnim {
    // Holds the same text as HitReaction below. One names a parameter and the other a state, so
    // they stay separate constants, and changing one does not change the other.
    static constexpr std::string_view AnimParam_HitReaction = "HitReaction";
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view SitIn = "SitIn";
    static constexpr std::string_view Walk = "Walk";
    static constexpr std::string_view StandUp = "StandUp";
    static constexpr std::string_view Eating = "Eating";
    // The idle variants are stored as one word with a single capital: Tired is "Idletired", Happy
    // is "Idlehappy" and Afraid is "Idleafraid". Comparison is case-sensitive, so "IdleTired"
    // would not match.
    static constexpr std::string_view Tired = "Idletired";
    static constexpr std::string_view HitReaction = "HitReaction";
    static constexpr std::string_view Run = "Run";
    static constexpr std::string_view Scream = "Scream";
    static constexpr std::string_view Sprint = "Sprint";
    // The identifier is shared with ChefAnim but the text is not: here it is "Telloff", there
    // "ChuiBay".
    static constexpr std::string_view ChuiBay = "Telloff";
    static constexpr std::string_view Happy = "Idlehappy";
    static constexpr std::string_view Cry = "Cry";
    static constexpr std::string_view Afraid = "Idleafraid";
    static constexpr std::string_view Angry = "Angry";
    static constexpr std::string_view Defeat2 = "Defeat2";
    static constexpr std::string_view Attack = "Attack";
    static constexpr std::string_view Chase = "Chase";
    static constexpr std::string_view Slip = "Slip";
    // Resolves to "Electrocuted", while the chef's counterpart is "Chef_Electric"; the customer
    // name cannot be formed by removing the chef's prefix.
    static constexpr std::string_view Electric = "Electrocuted";
    static constexpr std::string_view DiscoBall = "DiscoBall";
};
BOOST_DESCRIBE_STRUCT(CustomerAnim, (),
                      (AnimParam_HitReaction, Idle, SitIn, Walk, StandUp, Eating, Tired, HitReaction, Run, Scream,
                       Sprint, ChuiBay, Happy, Cry, Afraid, Angry, Defeat2, Attack, Chase, Slip, Electric, DiscoBall))

// The player rat's animation parameters.
struct PlayerAnim {
    static constexpr std::string_view Emote = "Emote";
    static constexpr std::string_view EmoteIndex = "EmoteIndex";
    // The text spells out "Jumping" and "Holding" where the identifier shortens them, and the same
    // goes for JumpHoldItem. ThrowItem goes the other way and is just "Throw".
    static constexpr std::string_view JumpHoldGun = "JumpingHoldingGun";
    static constexpr std::string_view JumpHoldItem = "JumpingHoldingItem";
    static constexpr std::string_view ThrowItem = "Throw";
};
BOOST_DESCRIBE_STRUCT(PlayerAnim, (), (Emote, EmoteIndex, JumpHoldGun, JumpHoldItem, ThrowItem))

// The rat children's animation states.
struct RatKidAnim {
    // The RatKid prefix belongs to the C++ names alone: RatKidIdleNormal holds "IdleNormal", and
    // the other three drop the prefix in the same way.
    static constexpr std::string_view RatKidIdleNormal = "IdleNormal";
    static constexpr std::string_view RatKidIdleRequire = "IdleRequire";
    static constexpr std::string_view RatKidAfterFeed = "AfterFeed";
    static constexpr std::string_view RatKidLevelMax = "LevelMax";
};
BOOST_DESCRIBE_STRUCT(RatKidAnim, (), (RatKidIdleNormal, RatKidIdleRequire, RatKidAfterFeed, RatKidLevelMax))

// The rat children's food orders, in seconds.
struct RatChildRequireConfig {
    // These are whole seconds in 32-bit integers, so a progress fraction needs a conversion to
    // floating point first: 30 / TimeToStartOrder is 0 in integer arithmetic, but 30.0f /
    // TimeToStartOrder is 0.5.
    static constexpr std::int32_t TimeToStartOrder = 60;
    static constexpr std::int32_t TimeToEndOrder = 60;
    static constexpr std::int32_t TimeToNextOrder = 30;
};
BOOST_DESCRIBE_STRUCT(RatChildRequireConfig, (), (TimeToStartOrder, TimeToEndOrder, TimeToNextOrder))

// Camera look sensitivity: a sensitivity v gives the orbit cameras a horizontal maximum speed of
// SenX + v * SenMaxDiffX and a vertical one of SenY + v * SenMaxDiffY.
struct Sensitive {
    // SenX and SenY are the speeds at v = 0, and the SenMaxDiff values are what v = 1 adds. Worked
    // through: v = 0 gives 90 and 0.5, v = 0.5 gives 90 + 135 = 225 and 0.5 + 1 = 1.5, and v = 1
    // gives 360 and 2.5. The constants set no limit on v, so a value above 1 goes past those
    // speeds.
    static constexpr float SenY = 0.5f;
    static constexpr float SenX = 90.0f;
    static constexpr float SenMaxDiffX = 270.0f;
    static constexpr float SenMaxDiffY = 2.0f;
};
// All four constants are float, so code that walks this list can read them through one pointer
// type, unlike the mixed list of Constants.
BOOST_DESCRIBE_STRUCT(Sensitive, (), (SenY, SenX, SenMaxDiffX, SenMaxDiffY))

// The tag of the player rat's scene object.
struct ObjectTag {
    // Has the same text as Constants::TAG_PLAYER. They are independent definitions, so renaming
    // the tag means changing both.
    static constexpr std::string_view PlayerTag = "Player";
};
BOOST_DESCRIBE_STRUCT(ObjectTag, (), (PlayerTag))

// Sound asset names played through the sound-effect pool; each value equals its name. Music begins with BGM_,
// effects with SFX_.
#define GAME_SOUND_NAMES(X)                                                                                            \
    X(BGM_Restaurant)                                                                                                  \
    X(BGM_CheeseHunt)                                                                                                  \
    X(BGM_FoodChase)                                                                                                   \
    X(BGM_SkyRings)                                                                                                    \
    X(SFX_AchievementComplete)                                                                                         \
    X(SFX_BreakingBall)                                                                                                \
    X(SFX_ChefTiredAfterChase)                                                                                         \
    X(SFX_Collect)                                                                                                     \
    X(SFX_CuteEating)                                                                                                  \
    X(SFX_Droptem)                                                                                                     \
    X(SFX_ElectricGunMuzzle)                                                                                           \
    X(SFX_Fart)                                                                                                        \
    X(SFX_Footstep)                                                                                                    \
    X(SFX_Grill)                                                                                                       \
    X(SFX_ImpactHit)                                                                                                   \
    X(SFX_ImpactHit_Female)                                                                                            \
    X(SFX_Jump)                                                                                                        \
    X(SFX_LevelUp)                                                                                                     \
    X(SFX_Noti)                                                                                                        \
    X(SFX_Chef_Angry)                                                                                                  \
    X(SFX_NPC_Attack)                                                                                                  \
    X(SFX_RatDie)                                                                                                      \
    X(SFX_RatFlipAndThrow)                                                                                             \
    X(SFX_RatKid_HappyEat)                                                                                             \
    X(SFX_RatKid_Idle)                                                                                                 \
    X(SFX_RatKid_LevelMax)                                                                                             \
    X(SFX_RatShakeHead)                                                                                                \
    X(SFX_RatShoot)                                                                                                    \
    X(SFX_Shot_Fired)                                                                                                  \
    X(SFX_Special_Dance)                                                                                               \
    X(SFX_TapButton)                                                                                                   \
    X(SFX_UnlockDecor)                                                                                                 \
    X(SFX_Alert)                                                                                                       \
    X(SFX_BreakingGlass)                                                                                               \
    X(SFX_BreakingPlate)                                                                                               \
    X(SFX_BreakingVase)                                                                                                \
    X(SFX_Coin)                                                                                                        \
    X(SFX_ElectricGun_Shock)                                                                                           \
    X(SFX_Footsteps_SlowChef)                                                                                          \
    X(SFX_NPC_Angry_Boy)                                                                                               \
    X(SFX_NPC_Angry_Girl)                                                                                              \
    X(SFX_NPC_Scream_Boy)                                                                                              \
    X(SFX_NPC_Scream_Girl)                                                                                             \
    X(SFX_NPC_Tired_Boy)                                                                                               \
    X(SFX_NPC_Tired_Girl)                                                                                              \
    X(SFX_DiscoBall)                                                                                                   \
    X(SFX_Explode)                                                                                                     \
    X(SFX_SprayWeapon)                                                                                                 \
    X(SFX_Warning)                                                                                                     \
    X(SFX_CountDown)                                                                                                   \
    X(SFX_Tornado)                                                                                                     \
    X(SFX_UnlockMiniGame)                                                                                              \
    X(SFX_JetpackStart)                                                                                                \
    X(SFX_JetpackExplode)                                                                                              \
    X(SFX_JetpackFly)                                                                                                  \
    X(SFX_JetpackFlyLowEnergy)

struct Sound {
// The # operator turns the macro argument into text, so X(SFX_Coin) becomes a member SFX_Coin
// holding "SFX_Coin". Editing the spelling of an entry therefore changes the identifier and the
// asset name together, and code using the old identifier stops compiling.
#define GAME_SOUND_CONSTANT(name) static constexpr std::string_view name = #name;
    // The same list is expanded again for SoundNames, so one added X(...) line yields both the
    // constant and its array entry, in the same position. The helper macro is undefined right
    // after use to keep it out of the files that include this header.
    GAME_SOUND_NAMES(GAME_SOUND_CONSTANT)
#undef GAME_SOUND_CONSTANT
};

// Every sound name, in declaration order.
inline constexpr std::string_view SoundNames[] = {
#define GAME_SOUND_ENTRY(name) Sound::name,
    GAME_SOUND_NAMES(GAME_SOUND_ENTRY)
#undef GAME_SOUND_ENTRY
};

} // namespace game

namespace game {

// The game shell's shared names and numbers: world ids, the engine layers and tags set on the game's scene
// objects, and the characters' animator state and parameter names.
struct Constants {
    // World ids run from 0 to 6 without gaps. Zero is a real world, so a zero-initialised id means
    // NormalWorldID and cannot serve as a marker for no world.
    static constexpr int NormalWorldID = 0;
    static constexpr int GuitarWorldID = 1;
    static constexpr int SoccerWorldID = 2;
    static constexpr int BasketballWorldID = 3;
    static constexpr int TennisWorldID = 4;
    static constexpr int BowlingWorldID = 5;
    static constexpr int WhachAMoleWorldID = 6;
    // Equal to NormalWorldID, so a comparison cannot tell the two apart, and a switch that has a
    // case for both does not compile.
    static constexpr int QUEST_WORLD = 0;
    static constexpr std::string_view CURRENT_LEVEL = "CurrentLevel";
    // Layers and tags are separate namespaces in the engine. LAYER_Item and TAG_ITEM both hold
    // "Item", so swapping them by mistake goes unnoticed by the compiler and by a comparison of
    // the text.
    static constexpr std::string_view LAYER_Item = "Item";
    static constexpr std::string_view LAYER_IGNORE_PLAYER = "IgnorePlayer";
    static constexpr std::string_view LAYER_IGNORE_CAMERA = "IgnoreCamera";
    static constexpr std::string_view TAG_ITEM = "Item";
    // An exact comparison with TAG_ITEM fails for an object carrying this tag, so code that wants
    // items whether thrown or not has to test both.
    static constexpr std::string_view TAG_ITEM_THROWING = "Item_Throwing";
    static constexpr std::string_view TAG_PLAYER = "Player";
    static constexpr std::string_view TAG_NPC = "Npc";
    static constexpr std::string_view TAG_IGNORE_EVERYTHING = "IgnoreEverything";
    // Lower case, unlike CustomerAnim::Idle, which holds "Idle"; the two do not compare equal.
    // ANIM_IDLE_STATE is a further distinct name, "idle_state".
    static constexpr std::string_view ANIM_IDLE = "idle";
    static constexpr std::string_view ANIM_FLY = "fly";
    static constexpr std::string_view ANIM_SIT = "sit";
    static constexpr std::string_view ANIM_IDLE_STATE = "idle_state";
    static constexpr std::string_view ANIM_WALK = "walk";
    static constexpr std::string_view ANIM_JUMP = "jump";
    static constexpr std::string_view ANIM_GRAB = "grab";
    static constexpr std::string_view ANIM_PUSH = "push";
    // A parameter name among state names: it identifies a value to set on the animator and not a
    // state to play.
    static constexpr std::string_view ANIM_PARAM_MOVE_SPEED = "MoveSpeed";
    static constexpr std::string_view ANIM_LOMOTION = "Lomotion";
};
// The list mixes int constants with string views, so code that walks it has to handle both pointer
// types, for example by branching on the constant's type at compile time.
BOOST_DESCRIBE_STRUCT(Constants, (),
                      (NormalWorldID, GuitarWorldID, SoccerWorldID, BasketballWorldID, TennisWorldID, BowlingWorldID,
                       WhachAMoleWorldID, QUEST_WORLD, CURRENT_LEVEL, LAYER_Item, LAYER_IGNORE_PLAYER,
                       LAYER_IGNORE_CAMERA, TAG_ITEM, TAG_ITEM_THROWING, TAG_PLAYER, TAG_NPC, TAG_IGNORE_EVERYTHING,
                       ANIM_IDLE, ANIM_FLY, ANIM_SIT, ANIM_IDLE_STATE, ANIM_WALK, ANIM_JUMP, ANIM_GRAB, ANIM_PUSH,
                       ANIM_PARAM_MOVE_SPEED, ANIM_LOMOTION))

} // namespace game
