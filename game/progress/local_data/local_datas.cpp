#include "framework/userdata/local_data_type.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"

namespace game {

FRAMEWORK_LOCAL_DATA_TYPE(GameData)
FRAMEWORK_LOCAL_DATA_TYPE(UserLocalData)
FRAMEWORK_LOCAL_DATA_TYPE(TutorialData)
FRAMEWORK_LOCAL_DATA_TYPE(ListAchievementData)
FRAMEWORK_LOCAL_DATA_TYPE(ListMiniGameData)
FRAMEWORK_LOCAL_DATA_TYPE(ListQuestData)
FRAMEWORK_LOCAL_DATA_TYPE(ListWeaponData)

} // namespace game
