#pragma once

#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"
#include "game/tables/decor_record.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/world/tab_type.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// The one gate to the saved player state: coins, settings, rat children, the rat house, game modes, mini-games,
// weapons, quests and achievements. It changes the live objects in place and never saves. Look-ups by id create
// a missing record. Records are shared objects: hold them for a call, not across frames (the lists may grow).
class LocalDataHandleService {
public:
    static constexpr float MaxExp = 75.0f;

    using Dependencies =
        framework::di::Deps<GameData, framework::SignalBus, GameModeBlueprint, game::ListAchievementData, TutorialData,
                            UserLocalData, game::ListMiniGameData, MiniGameBlueprint, game::ListWeaponData,
                            game::ListQuestData>;

    LocalDataHandleService(std::shared_ptr<GameData> gameData, std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<GameModeBlueprint> gameModeBlueprint,
                           std::shared_ptr<game::ListAchievementData> listAchievementData,
                           std::shared_ptr<TutorialData> tutorialData, std::shared_ptr<UserLocalData> userLocalData,
                           std::shared_ptr<game::ListMiniGameData> listMiniGameData,
                           std::shared_ptr<MiniGameBlueprint> miniGameBlueprint,
                           std::shared_ptr<game::ListWeaponData> listWeaponData,
                           std::shared_ptr<game::ListQuestData> listQuestData);
    // Over the given objects, with empty lists of the other saved classes and empty game-mode and mini-game
    // tables: for code and tests that need only coins, settings and the flags.
    LocalDataHandleService(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<GameData> gameData,
                           std::shared_ptr<UserLocalData> userLocalData, std::shared_ptr<TutorialData> tutorialData);

    // Other parts read and set the tutorial and first-time flags here directly.
    std::shared_ptr<TutorialData> tutorialData;
    std::shared_ptr<UserLocalData> userLocalData;

    // ---- coins: the setter is the one place that reports a balance change
    std::int32_t CurrentCoin() const { return gameData_->CurrentCoin; }
    // Stores the balance (saturated to 32 bits), then fires OnLocalDataChangeSignal{Coin, new - old}, also for 0.
    void SetCurrentCoin(std::int64_t value);

    // ---- plain properties over the game data
    std::int32_t CurrentDoor() const { return gameData_->CurrentDoor; }
    void SetCurrentDoor(std::int32_t value) { gameData_->CurrentDoor = value; }
    std::int32_t CurrentWall() const { return gameData_->CurrentWall; }
    void SetCurrentWall(std::int32_t value) { gameData_->CurrentWall = value; }
    std::int32_t Level() const { return gameData_->Level; }
    void SetLevel(std::int32_t value) { gameData_->Level = value; }
    float Exp() const { return gameData_->Exp; }
    void SetExp(float value) { gameData_->Exp = value; }
    std::int32_t HighestLevelReach() const { return gameData_->HighestLevelReach; }
    void SetHighestLevelReach(std::int32_t value) { gameData_->HighestLevelReach = value; }
    bool Rated() const { return gameData_->Rated; }
    void SetRated(bool value) { gameData_->Rated = value; }
    std::shared_ptr<game::RatChildData> CurrentRatChild() const { return gameData_->CurrentRatChild; }
    void SetCurrentRatChild(std::shared_ptr<game::RatChildData> value) {
        gameData_->CurrentRatChild = std::move(value);
    }
    std::int32_t CurrentRatReward() const { return gameData_->CurrentRatReward; }
    void SetCurrentRatReward(std::int32_t value) { gameData_->CurrentRatReward = value; }
    std::int32_t CurrentSkinID() const { return gameData_->CurrentSkinID; }
    void SetCurrentSkinID(std::int32_t value) { gameData_->CurrentSkinID = value; }
    // The selected mode; a document without one gets a new mode 1 on first use.
    std::shared_ptr<LocalModeData> CurrentMode();
    void SetCurrentMode(std::shared_ptr<LocalModeData> value) { gameData_->CurrentMode = std::move(value); }
    // The mode list (empty until CheckToInitModeData fills it).
    const std::vector<std::shared_ptr<LocalModeData>>& ModeData();
    // The rat-child list, ordered by id descending; fetch it each time rather than holding it.
    const std::vector<std::shared_ptr<game::RatChildData>>& RatChildData() const { return gameData_->RatChildDatas; }
    framework::LocalDateTime LastDayPlayed() const { return gameData_->LastDayPlayed; }
    // Takes noon of the given day; when a whole day or more has passed since then (by `now`, UTC), stores it and
    // counts one more day played.
    void SetLastDayPlayed(framework::LocalDateTime day);
    std::int32_t DayPlayed() const { return gameData_->DayPlayed; }
    // Only ever raises the count.
    void SetDayPlayed(std::int32_t value);

    // ---- settings (a document without them reads as a new player's, and gets them at the first change)
    float MusicVolume() const { return SettingsOrDefault().MusicVolume; }
    void SetMusicVolume(float value);
    float SoundVolume() const { return SettingsOrDefault().SoundVolume; }
    void SetSoundVolume(float value);
    bool VibrationOn() const { return SettingsOrDefault().VibrationOn; }
    void SetVibrationOn(bool value) { Settings().VibrationOn = value; }
    float Sensitivity() const { return SettingsOrDefault().Sensitivity; }
    void SetSensitivity(float value);
    bool InvertY() const { return SettingsOrDefault().InvertY; }
    void SetInvertY(bool value) { Settings().InvertY = value; }
    std::int32_t Resolution() const { return SettingsOrDefault().ResolutionIndex; }
    void SetResolution(std::int32_t value) { Settings().ResolutionIndex = value; }
    std::int32_t FPS() const { return SettingsOrDefault().FPSIndex; }
    void SetFPS(std::int32_t value) { Settings().FPSIndex = value; }
    bool Shadow() const { return SettingsOrDefault().Shadow; }
    void SetShadow(bool value) { Settings().Shadow = value; }

    bool IsUnlockSpecialShit() const { return userLocalData->IsUnlockSpecialShit; }
    void SetIsUnlockSpecialShit(bool value) { userLocalData->IsUnlockSpecialShit = value; }
    bool IsUnlockSpecialFart() const { return userLocalData->IsUnlockSpecialFart; }
    void SetIsUnlockSpecialFart(bool value) { userLocalData->IsUnlockSpecialFart = value; }

    // ---- player experience: at most one level per call
    void AddExp(std::int32_t amount);

    // ---- rat children
    std::shared_ptr<game::RatChildData> GetRatDataById(std::int32_t ratId);

    // ---- game modes
    void CheckToInitModeData();

    // ---- rat house
    std::int32_t DecorCountSum() const;
    std::shared_ptr<DecorData> GetDecorDataById(std::int32_t id);
    std::shared_ptr<DecorData> GetDoorDataById(std::int32_t id);
    std::shared_ptr<DecorData> GetWallDataById(std::int32_t id);
    // The caller has already taken the coins.
    void UnlockDecorByCoin(std::int32_t id);
    void UnlockDoorByCoin(std::int32_t id);
    void UnlockWallByCoin(std::int32_t id);
    // Counts one watched advertisement and unlocks once the item's AdsCount is reached.
    void UnlockDecorByAd(std::int32_t id, const DecorRecord& record);
    void UnlockDoorByAd(std::int32_t id, const DecorRecord& record);
    void UnlockWallByAd(std::int32_t id, const DecorRecord& record);

    // ---- achievements
    std::vector<std::shared_ptr<AchievementData>>& ListAchievementData() {
        return listAchievementData_->ListAchievement;
    }
    void AddAchievementData(std::shared_ptr<AchievementData> data);

    // ---- mini-games
    std::vector<std::shared_ptr<MiniGameData>>& ListMiniGameData() { return listMiniGameData_->ListMiniGame; }
    // Null for an id without a record whose row is not available; the table's error for an id without a row.
    std::shared_ptr<MiniGameData> GetMiniGameDataById(std::int32_t id);
    void UnlockMiniGame(std::int32_t id);
    bool CheckMiniGameUnlocked(std::int32_t id);
    std::int32_t GetBestProgressById(std::int32_t id);
    float GetBestTimeById(std::int32_t id);
    // True when 0 < time < the best time; the progress is not compared.
    bool CheckNewRecord(std::int32_t id, float completionTime, std::int32_t progress);
    void SaveMiniGameData(std::int32_t id, float completionTime, std::int32_t progress);
    bool CheckAllMiniGameUnlocked();

    // ---- weapons
    std::vector<std::shared_ptr<WeaponData>>& ListWeaponData() { return listWeaponData_->ListWeapon; }
    std::shared_ptr<WeaponData> GetWeaponDataById(std::int32_t id);
    void UnlockWeaponByCoin(std::int32_t id, std::int32_t price, const std::function<void()>& onSuccess,
                            const std::function<void()>& onFailure);
    void UnlockWeaponByAds(std::int32_t id);

    // ---- quests
    std::vector<std::shared_ptr<QuestData>>& ListQuestData() { return listQuestData_->ListQuest; }
    std::shared_ptr<QuestData> GetQuestDataById(std::int32_t id);

private:
    game::LocalSettingsData& Settings();
    const game::LocalSettingsData& SettingsOrDefault() const;
    bool CheckWeaponUnlocked(std::int32_t id);
    void Unlock(DecorData& record, std::int32_t id, TabType tab);
    void UnlockByAd(std::vector<std::shared_ptr<DecorData>>& list, std::int32_t id, const DecorRecord& record,
                    TabType tab);

    std::shared_ptr<GameData> gameData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<GameModeBlueprint> gameModeBlueprint_;
    std::shared_ptr<game::ListAchievementData> listAchievementData_;
    std::shared_ptr<game::ListMiniGameData> listMiniGameData_;
    std::shared_ptr<MiniGameBlueprint> miniGameBlueprint_;
    std::shared_ptr<game::ListWeaponData> listWeaponData_;
    std::shared_ptr<game::ListQuestData> listQuestData_;
};

} // namespace game
