/*
 * Gives a new player's GameData its starting values and registers the saved types with the
 * framework's local-data support, one macro line per type.
 */
#include "framework/userdata/local_data_type.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"

namespace game {

void GameData::Init() {
    CurrentCoin = 100;
    CurrentMode = std::make_shared<LocalModeData>();
    // Present but empty; LocalDataHandleService::CheckToInitModeData fills it from the mode table.
    ModeData.emplace();
    LocalSettingsData = std::make_shared<game::LocalSettingsData>();
    CurrentDoor = 1;
    CurrentWall = 1;
    // Noon of the current UTC calendar day, stored without a zone.
    const auto today = std::chrono::floor<std::chrono::days>(Now());
    // A first start at 18:40 UTC is stored as 12:00 of that day, the same noon form that
    // SetLastDayPlayed writes.
    LastDayPlayed = framework::LocalDateTime::FromSystem(today + std::chrono::hours{12});
}

FRAMEWORK_LOCAL_DATA_TYPE(GameData)
FRAMEWORK_LOCAL_DATA_TYPE(UserLocalData)
FRAMEWORK_LOCAL_DATA_TYPE(TutorialData)
FRAMEWORK_LOCAL_DATA_TYPE(ListAchievementData)
FRAMEWORK_LOCAL_DATA_TYPE(ListMiniGameData)
FRAMEWORK_LOCAL_DATA_TYPE(ListQuestData)
FRAMEWORK_LOCAL_DATA_TYPE(ListWeaponData)

} // namespace game
