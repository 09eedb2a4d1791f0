/*
 * Stands between gameplay code and the saved data objects: callers get live shared records, and
 * changes to coins, volumes, experience and decor are announced on the signal bus. Coins, volumes
 * and unlocks are written before their signal goes out, so a handler that reads back sees the new
 * state. Lookups by id create a missing record, except for a mini-game the table marks as
 * unavailable, so even a yes-or-no question may lengthen a saved list.
 */
#include "game/progress/local_data_handle_service.h"

#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/progress_signals.h"
#include "game/world/world_signals.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Callers add in 64 bits and pin the result here, so 2147483647 + 1 stays 2147483647 instead of
// overflowing.
std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The first record whose id matches, appended first when there is none. A null entry of a damaged document is
// passed over.
template <typename Record, typename IdOf, typename Make>
std::shared_ptr<Record> getOrCreate(std::vector<std::shared_ptr<Record>>& list, std::int32_t id, IdOf idOf, Make make) {
    for (const auto& record : list) {
        if (record && idOf(*record) == id) {
            return record;
        }
    }
    // The record from make has to carry the id asked for, or the next lookup would miss it and
    // append another.
    auto made = make();
    list.push_back(made);
    return made;
}

// Decor, doors and walls share this record type and differ only in the list passed in.
std::shared_ptr<DecorData> getOrCreateDecor(std::vector<std::shared_ptr<DecorData>>& list, std::int32_t id) {
    return getOrCreate(
        list, id, [](const DecorData& d) { return d.Id; },
        [id] {
            return std::make_shared<DecorData>(DecorData{id, false, 0});
        });
}

// Null entries count as locked.
std::int32_t countUnlocked(const std::vector<std::shared_ptr<DecorData>>& list) {
    return static_cast<std::int32_t>(
        std::count_if(list.begin(), list.end(), [](const auto& d) { return d && d->Unlocked; }));
}

std::int64_t analyticsTypeOf(TabType tab) {
    switch (tab) {
    case TabType::Decor:
        return 1;
    case TabType::Door:
        return 2;
    case TabType::Wall:
        return 3;
    }
    // Reached only by a value outside the three tabs; the analytics event then carries 0.
    return 0;
}

} // namespace

LocalDataHandleService::LocalDataHandleService(
    std::shared_ptr<GameData> gameData, std::shared_ptr<framework::SignalBus> signalBus,
    std::shared_ptr<GameModeBlueprint> gameModeBlueprint,
    std::shared_ptr<game::ListAchievementData> listAchievementData, std::shared_ptr<TutorialData> tutorialData,
    std::shared_ptr<UserLocalData> userLocalData, std::shared_ptr<game::ListMiniGameData> listMiniGameData,
    std::shared_ptr<MiniGameBlueprint> miniGameBlueprint, std::shared_ptr<game::ListWeaponData> listWeaponData,
    std::shared_ptr<game::ListQuestData> listQuestData)
    : tutorialData(std::move(tutorialData)), userLocalData(std::move(userLocalData)), gameData_(std::move(gameData)),
      signalBus_(std::move(signalBus)), gameModeBlueprint_(std::move(gameModeBlueprint)),
      listAchievementData_(std::move(listAchievementData)), listMiniGameData_(std::move(listMiniGameData)),
      miniGameBlueprint_(std::move(miniGameBlueprint)), listWeaponData_(std::move(listWeaponData)),
      listQuestData_(std::move(listQuestData)) {}

// Delegates with newly made tables and lists in place of the missing arguments. The achievement,
// mini-game, weapon and quest lists start empty and are not shared with the caller.
LocalDataHandleService::LocalDataHandleService(std::shared_ptr<framework::SignalBus> signalBus,
                                               std::shared_ptr<GameData> gameData,
                                               std::shared_ptr<UserLocalData> userLocalData,
                                               std::shared_ptr<TutorialData> tutorialData)
    : LocalDataHandleService(std::move(gameData), std::move(signalBus), std::make_shared<GameModeBlueprint>(),
                             std::make_shared<game::ListAchievementData>(), std::move(tutorialData),
                             std::move(userLocalData), std::make_shared<game::ListMiniGameData>(),
                             std::make_shared<MiniGameBlueprint>(), std::make_shared<game::ListWeaponData>(),
                             std::make_shared<game::ListQuestData>()) {}

void LocalDataHandleService::SetCurrentCoin(std::int64_t value) {
    const std::int32_t old = gameData_->CurrentCoin;
    gameData_->CurrentCoin = saturate(value);
    // The signal carries the change, not the balance: going from 100 to 250 sends 150. It is taken
    // from the stored value, so a pinned balance reports what was really added, and it is pinned
    // itself because the distance between two 32-bit values may not fit in 32 bits.
    signalBus_->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin,
                                             saturate(static_cast<std::int64_t>(gameData_->CurrentCoin) - old)});
}

std::shared_ptr<LocalModeData> LocalDataHandleService::CurrentMode() {
    if (!gameData_->CurrentMode) {
        // The new object is stored as well as returned, so later callers share the same one.
        gameData_->CurrentMode = std::make_shared<LocalModeData>();
    }
    return gameData_->CurrentMode;
}

const std::vector<std::shared_ptr<LocalModeData>>& LocalDataHandleService::ModeData() {
    if (!gameData_->ModeData) {
        gameData_->ModeData.emplace();
    }
    return *gameData_->ModeData;
}

void LocalDataHandleService::SetLastDayPlayed(framework::LocalDateTime day) {
    using namespace std::chrono;
    const auto noon = floor<days>(day.Value) + hours{12};
    const auto now = floor<framework::LocalDateTime::Ticks>(GameData::Now());
    // A day counts once 24 hours have passed since its noon. For a day given as the 3rd, a call on
    // the 4th at 11:59 changes nothing and one at 12:00 counts. A day in the future gives a
    // negative difference and is ignored too.
    if (now - noon < days{1}) {
        return;
    }
    gameData_->LastDayPlayed = framework::LocalDateTime{noon};
    // The counter stops at its maximum, as a signed overflow would be undefined.
    if (gameData_->DayPlayed < std::numeric_limits<std::int32_t>::max()) {
        ++gameData_->DayPlayed;
    }
}

void LocalDataHandleService::SetDayPlayed(std::int32_t value) {
    // The count only moves up here: with 7 stored, a value of 5 is ignored.
    if (value > gameData_->DayPlayed) {
        gameData_->DayPlayed = value;
    }
}

game::LocalSettingsData& LocalDataHandleService::Settings() {
    if (!gameData_->LocalSettingsData) {
        gameData_->LocalSettingsData = std::make_shared<game::LocalSettingsData>();
    }
    return *gameData_->LocalSettingsData;
}

const game::LocalSettingsData& LocalDataHandleService::SettingsOrDefault() const {
    // A const reader cannot create the missing settings as Settings() does, so it gets one shared
    // default object and the saved data stays unchanged.
    static const game::LocalSettingsData newPlayer;
    return gameData_->LocalSettingsData ? *gameData_->LocalSettingsData : newPlayer;
}

void LocalDataHandleService::SetMusicVolume(float value) {
    // The value is stored and sent as given, without a range check; AudioControllerService hears
    // the signal and sets the mixer.
    Settings().MusicVolume = value;
    signalBus_->Fire(OnChangeVolume{SoundType::Music, value});
}

void LocalDataHandleService::SetSoundVolume(float value) {
    Settings().SoundVolume = value;
    signalBus_->Fire(OnChangeVolume{SoundType::Sound, value});
}

void LocalDataHandleService::SetSensitivity(float value) {
    Settings().Sensitivity = value;
    signalBus_->Fire(OnChangeSensitive{value});
}

void LocalDataHandleService::AddExp(std::int32_t amount) {
    gameData_->Exp += static_cast<float>(amount);
    const float exp = gameData_->Exp;
    // Sent before any level-up, with the experience before, the experience after and whether a
    // level follows. The total may therefore be above MaxExp here.
    signalBus_->Fire(ExpChangedSignal{exp - static_cast<float>(amount), exp, exp >= MaxExp});
    if (exp < MaxExp) {
        return;
    }
    // The surplus carries over: if MaxExp were 100, 90 plus 30 would give 120 and leave 20 for the
    // next level. One call raises the level by one at most.
    gameData_->Exp -= MaxExp;
    gameData_->Level = saturate(static_cast<std::int64_t>(gameData_->Level) + 1);
    signalBus_->Fire(LevelUpSignal{gameData_->Level});
    // Raised after the signal, so a LevelUpSignal handler still reads the previous best.
    gameData_->HighestLevelReach = std::max(gameData_->HighestLevelReach, gameData_->Level);
}

std::shared_ptr<game::RatChildData> LocalDataHandleService::GetRatDataById(std::int32_t ratId) {
    auto& list = gameData_->RatChildDatas;
    for (const auto& record : list) {
        if (record && record->Id == ratId) {
            return record;
        }
    }
    auto made = std::make_shared<game::RatChildData>(game::RatChildData{ratId, 1, 0, false});
    list.push_back(made);
    // Sorted in place (the saved order is by id descending) so that a caller's list stays the live one.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Null entries rank as the lowest id and sink to the end, which keeps the order consistent
        // and avoids reading through them.
        return (a ? a->Id : std::numeric_limits<std::int32_t>::min()) >
               (b ? b->Id : std::numeric_limits<std::int32_t>::min());
    });
    // The kept pointer is returned rather than the last element, since the sort may have moved the
    // record: with 5 and 3 stored, a new 4 lands between them.
    return made;
}

void LocalDataHandleService::CheckToInitModeData() {
    // Two or more entries count as already filled; a missing, empty or single-entry list is
    // rebuilt from the table.
    if (gameData_->ModeData && gameData_->ModeData->size() > 1) {
        return;
    }
    // This discards the old list, so iterators and element references taken from ModeData() do not
    // survive the call.
    gameData_->ModeData.emplace();
    for (const auto& [id, row] : *gameModeBlueprint_) {
        gameData_->ModeData->push_back(std::make_shared<LocalModeData>(LocalModeData{row.ModeID, row.ModeAvailable}));
    }
}

std::int32_t LocalDataHandleService::DecorCountSum() const {
    return countUnlocked(gameData_->LocalDecorData) + countUnlocked(gameData_->LocalWallData) +
           countUnlocked(gameData_->LocalDoorData);
}

// Ids are separate per list: decor 3, door 3 and wall 3 are three different records.
std::shared_ptr<DecorData> LocalDataHandleService::GetDecorDataById(std::int32_t id) {
    return getOrCreateDecor(gameData_->LocalDecorData, id);
}

std::shared_ptr<DecorData> LocalDataHandleService::GetDoorDataById(std::int32_t id) {
    return getOrCreateDecor(gameData_->LocalDoorData, id);
}

std::shared_ptr<DecorData> LocalDataHandleService::GetWallDataById(std::int32_t id) {
    return getOrCreateDecor(gameData_->LocalWallData, id);
}

// The record has to be the live one from the saved list, as a changed copy would be lost. It is
// marked first, so a handler of the unlock signal that asks for DecorCountSum already finds it
// counted.
void LocalDataHandleService::Unlock(DecorData& record, std::int32_t id, TabType tab) {
    record.Unlocked = true;
    signalBus_->Fire(UnlockDecorSignal{id, tab});
    signalBus_->Fire<TriggerInter>();
}

// Takes no coins, unlike UnlockWeaponByCoin, so charging the price is up to the caller. The same
// holds for doors and walls.
void LocalDataHandleService::UnlockDecorByCoin(std::int32_t id) {
    Unlock(*GetDecorDataById(id), id, TabType::Decor);
}

void LocalDataHandleService::UnlockDoorByCoin(std::int32_t id) {
    Unlock(*GetDoorDataById(id), id, TabType::Door);
}

void LocalDataHandleService::UnlockWallByCoin(std::int32_t id) {
    Unlock(*GetWallDataById(id), id, TabType::Wall);
}

// Each call counts one advertisement. With an AdsCount of 3, the first two calls only raise the
// count, and the third opens the item, fires the signals and logs the event.
void LocalDataHandleService::UnlockByAd(std::vector<std::shared_ptr<DecorData>>& list, std::int32_t id,
                                        const DecorRecord& record, TabType tab) {
    auto data = getOrCreateDecor(list, id);
    data->CurrentAdsCount = saturate(static_cast<std::int64_t>(data->CurrentAdsCount) + 1);
    // An item already open (bought with coins, open in the table) stays open while its count is still short.
    data->Unlocked = data->Unlocked || data->CurrentAdsCount >= record.AdsCount;
    // An item that was open before also leaves here while its count is short, so it is not
    // announced as a new unlock.
    if (data->CurrentAdsCount < record.AdsCount) {
        return;
    }
    Unlock(*data, id, tab);
    GameAnalytics::LogEventWithParameterAsync(
        "purchase_decor_ads",
        {{"purchase_decor_ads_id", std::int64_t{id}}, {"purchase_decor_ads_type", analyticsTypeOf(tab)}});
}

void LocalDataHandleService::UnlockDecorByAd(std::int32_t id, const DecorRecord& record) {
    UnlockByAd(gameData_->LocalDecorData, id, record, TabType::Decor);
}

void LocalDataHandleService::UnlockDoorByAd(std::int32_t id, const DecorRecord& record) {
    UnlockByAd(gameData_->LocalDoorData, id, record, TabType::Door);
}

void LocalDataHandleService::UnlockWallByAd(std::int32_t id, const DecorRecord& record) {
    UnlockByAd(gameData_->LocalWallData, id, record, TabType::Wall);
}

void LocalDataHandleService::AddAchievementData(std::shared_ptr<AchievementData> data) {
    auto& list = listAchievementData_->ListAchievement;
    // The test compares pointers, not ids: it keeps the same object from being listed twice.
    if (!data || std::find(list.begin(), list.end(), data) != list.end()) {
        return;
    }
    list.push_back(std::move(data));
}

std::shared_ptr<MiniGameData> LocalDataHandleService::GetMiniGameDataById(std::int32_t id) {
    auto& list = listMiniGameData_->ListMiniGame;
    for (const auto& record : list) {
        if (record && record->MiniGameId == id) {
            return record;
        }
    }
    // The table is asked only when no record is saved, so an existing record is returned whatever
    // the row says now.
    const MiniGameRecord& row = miniGameBlueprint_->GetDataById(id);
    // Callers have to expect null for an unavailable game; no record is made for it.
    if (!row.IsAvailable) {
        return nullptr;
    }
    // The best time starts at the row's Time, not at 0, because a record has to be lower than it.
    // With a Time of 60, a first run of 45 is a record and one of 75 is not.
    auto made = std::make_shared<MiniGameData>(MiniGameData{id, row.Time, 0, 0, row.Unlocked});
    list.push_back(made);
    return made;
}

void LocalDataHandleService::UnlockMiniGame(std::int32_t id) {
    if (auto data = GetMiniGameDataById(id)) {
        data->Unlocked = true;
    }
}

bool LocalDataHandleService::CheckMiniGameUnlocked(std::int32_t id) {
    auto data = GetMiniGameDataById(id);
    return data && data->Unlocked;
}

std::int32_t LocalDataHandleService::GetBestProgressById(std::int32_t id) {
    auto data = GetMiniGameDataById(id);
    // 0 stands both for an unavailable game and for one without a saved run.
    return data ? data->MiniGameBestProgress : 0;
}

// Before the first record this is the time taken from the table, so a value above 0 does not prove
// that the game was played.
float LocalDataHandleService::GetBestTimeById(std::int32_t id) {
    auto data = GetMiniGameDataById(id);
    return data ? data->MiniGameBestTime : 0.0f;
}

bool LocalDataHandleService::CheckNewRecord(std::int32_t id, float completionTime, std::int32_t /*progress*/) {
    auto data = GetMiniGameDataById(id);
    // An equal time is no record, and a time of 0 or less is refused, since it would otherwise
    // beat every real run.
    return data && completionTime < data->MiniGameBestTime && completionTime > 0.0f;
}

void LocalDataHandleService::SaveMiniGameData(std::int32_t id, float completionTime, std::int32_t progress) {
    if (!CheckNewRecord(id, completionTime, progress)) {
        return;
    }
    // No null check is needed, as CheckNewRecord has just found this record. The progress is the
    // one of the fastest run, so it may be lower than the value it replaces.
    auto data = GetMiniGameDataById(id);
    data->MiniGameBestProgress = progress;
    data->MiniGameBestTime = completionTime;
}

bool LocalDataHandleService::CheckAllMiniGameUnlocked() {
    for (const auto& [id, row] : *miniGameBlueprint_) {
        // Unavailable games have to be skipped, or their null record would make the answer false.
        // With no available game at all the answer is true.
        if (!row.IsAvailable) {
            continue;
        }
        auto data = GetMiniGameDataById(row.Id);
        if (!data || !data->Unlocked) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<WeaponData> LocalDataHandleService::GetWeaponDataById(std::int32_t id) {
    return getOrCreate(
        listWeaponData_->ListWeapon, id, [](const WeaponData& w) { return w.Id; },
        [id] {
            return std::make_shared<WeaponData>(WeaponData{id, false});
        });
}

bool LocalDataHandleService::CheckWeaponUnlocked(std::int32_t id) {
    // The lookup makes a missing record, so the result can be read without a null check; a weapon
    // not seen before is reported as locked.
    return GetWeaponDataById(id)->Unlocked;
}

void LocalDataHandleService::UnlockWeaponByCoin(std::int32_t id, std::int32_t price,
                                                const std::function<void()>& onSuccess,
                                                const std::function<void()>& onFailure) {
    // A balance equal to the price is enough. On failure neither the coins nor the weapon's record
    // is touched.
    if (CurrentCoin() < price) {
        // Both callbacks may be left empty; calling an empty std::function would throw.
        if (onFailure) {
            onFailure();
        }
        return;
    }
    // The coin signal goes out before the weapon is marked, so its handlers still see the weapon
    // locked. onSuccess runs after both changes.
    SetCurrentCoin(static_cast<std::int64_t>(CurrentCoin()) - price);
    GetWeaponDataById(id)->Unlocked = true;
    if (onSuccess) {
        onSuccess();
    }
}

// One call opens the weapon at once; unlike UnlockByAd it keeps no count and fires no signal.
void LocalDataHandleService::UnlockWeaponByAds(std::int32_t id) {
    GetWeaponDataById(id)->Unlocked = true;
}

// CurrentQuest serves as the key, so changing it on a returned record would make the next lookup
// of the old id start a new record with no progress.
std::shared_ptr<QuestData> LocalDataHandleService::GetQuestDataById(std::int32_t id) {
    return getOrCreate(
        listQuestData_->ListQuest, id, [](const QuestData& q) { return q.CurrentQuest; },
        [id] {
            return std::make_shared<QuestData>(QuestData{id, 0, false});
        });
}

} // namespace game
