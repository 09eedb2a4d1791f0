#pragma once

#include "framework/reflection/member_name.h"
#include "framework/userdata/local_data.h"
#include "framework/userdata/local_date_time.h"

#include <boost/describe.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace game {

// One game mode and whether it is open.
struct LocalModeData {
    std::int32_t ModeID = 1;
    bool Unlocked = false;

    static constexpr framework::json::MemberName JsonMemberNames[] = {{"ModeID", "iChapterID"},
                                                                      {"Unlocked", "bUnlocked"}};
};
BOOST_DESCRIBE_STRUCT(LocalModeData, (), (ModeID, Unlocked))

// The player's settings. The music volume is stored under "sound" and the sound volume under "music": saved
// games hold them so.
struct LocalSettingsData {
    float MusicVolume = 1.0f;
    float SoundVolume = 1.0f;
    bool VibrationOn = true;
    float Sensitivity = 0.5f;
    bool InvertY = false;
    std::int32_t ResolutionIndex = 1;
    std::int32_t FPSIndex = 1;
    bool Shadow = false;

    static constexpr framework::json::MemberName JsonMemberNames[] = {{"MusicVolume", "sound"},
                                                                      {"SoundVolume", "music"},
                                                                      {"VibrationOn", "vibrate"},
                                                                      {"Sensitivity", "sensitivity"},
                                                                      {"InvertY", "invertY"}};
};
BOOST_DESCRIBE_STRUCT(LocalSettingsData, (),
                      (MusicVolume, SoundVolume, VibrationOn, Sensitivity, InvertY, ResolutionIndex, FPSIndex, Shadow))

// One rat child's growth.
struct RatChildData {
    std::int32_t Id = 1;
    std::int32_t Level = 1;
    std::int32_t CurrentExp = 0;
    bool IsMaxLevel = false;
};
BOOST_DESCRIBE_STRUCT(RatChildData, (), (Id, Level, CurrentExp, IsMaxLevel))

// One decoration, door or wall covering of the rat house.
struct DecorData {
    std::int32_t Id = 0;
    bool Unlocked = false;
    std::int32_t CurrentAdsCount = 0;
};
BOOST_DESCRIBE_STRUCT(DecorData, (), (Id, Unlocked, CurrentAdsCount))

// The player's wallet, settings, modes and rat house. Records are shared objects so that `CurrentRatChild` can be
// the very entry of `RatChildDatas` it names (until the document is read back, when it becomes a copy).
class GameData : public framework::ILocalData {
public:
    std::shared_ptr<LocalModeData> CurrentMode;
    std::optional<std::vector<std::shared_ptr<LocalModeData>>> ModeData;
    std::shared_ptr<game::LocalSettingsData> LocalSettingsData;
    std::int32_t CurrentCoin = 0;
    bool Rated = false;
    std::int32_t Level = 0;
    float Exp = 0.0f;
    framework::LocalDateTime LastDayPlayed = framework::LocalDateTime::MinValue();
    std::int32_t HighestLevelReach = 0;
    std::int32_t DayPlayed = 0;
    std::vector<std::shared_ptr<RatChildData>> RatChildDatas;
    std::vector<std::shared_ptr<DecorData>> LocalDecorData;
    std::vector<std::shared_ptr<DecorData>> LocalDoorData;
    std::int32_t CurrentDoor = 0;
    std::vector<std::shared_ptr<DecorData>> LocalWallData;
    std::int32_t CurrentWall = 0;
    std::int32_t CurrentRatReward = 0;
    std::int32_t CurrentSkinID = 0;
    std::shared_ptr<RatChildData> CurrentRatChild;

    static constexpr framework::json::MemberName JsonMemberNames[] = {
        {"CurrentMode", "ddModeCurrent"}, {"ModeData", "ddModeData"}, {"LocalSettingsData", "ddSetting"}};

    // Where "now" comes from for the first-run day; the composition points it at the engine's calendar.
    static inline std::function<std::chrono::system_clock::time_point()> Now = [] {
        return std::chrono::system_clock::now();
    };

    // The first-run wallet: 100 coins, door and wall 1, today's noon (UTC) as the last day played.
    void Init() override;
    void OnDataLoaded() override {}
};
BOOST_DESCRIBE_STRUCT(GameData, (),
                      (CurrentMode, ModeData, LocalSettingsData, CurrentCoin, Rated, Level, Exp, LastDayPlayed,
                       HighestLevelReach, DayPlayed, RatChildDatas, LocalDecorData, LocalDoorData, CurrentDoor,
                       LocalWallData, CurrentWall, CurrentRatReward, CurrentSkinID, CurrentRatChild))

const framework::LocalDataType& LocalDataTypeOf(GameData*);

} // namespace game
