#pragma once

#include "framework/di/type_id.h"
#include "framework/tables/blueprint_info_data.h"
#include "framework/userdata/sound_setting.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"
#include "game/shell/state/level_data.h"
#include "template/models/pelmora_game_session_data.h"
#include "template/models/pelmora_user_setting_data.h"

namespace game {

// Every saved-data class of the application: the one place a new one is added. Its order is the order of the
// loader's log lines and of the documents within a save.
using LocalDataFamily =
    framework::di::TypeList<framework::SoundSetting, framework::BlueprintInfoData, apptemplate::PelmoraUserSettingData,
                            apptemplate::PelmoraGameSessionData, GameData, UserLocalData, TutorialData,
                            ListAchievementData, ListMiniGameData, ListQuestData, ListWeaponData, LevelData>;

} // namespace game
