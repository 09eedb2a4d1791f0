// Loading and saving every progress document of a well-played save: 30 quests, 32 achievements, 18 weapons,
// three rat children at level 15, the rat house's decorations, doors and walls, and the mini-game records.

#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "framework/app/log_service.h"
#include "framework/userdata/handle_user_data_services.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace game;

// Drops every entry it is given, so this sink adds no output work to the timings.
class SilentLog : public engine::LogSink {
public:
    void write(const engine::LogEntry&) override {}
};

// The order is a contract: wellPlayedStore picks documents out of the loaded result by position
// and casts them without a check. Moving a type here means changing those indices, and adding one
// also changes the 7 used for the item counts. The list is built on the first call and shared
// afterwards.
const std::vector<const framework::LocalDataType*>& progressTypes() {
    static const std::vector<const framework::LocalDataType*> types{
        &framework::LocalDataTypeFor<GameData>(),         &framework::LocalDataTypeFor<UserLocalData>(),
        &framework::LocalDataTypeFor<TutorialData>(),     &framework::LocalDataTypeFor<ListAchievementData>(),
        &framework::LocalDataTypeFor<ListMiniGameData>(), &framework::LocalDataTypeFor<ListQuestData>(),
        &framework::LocalDataTypeFor<ListWeaponData>()};
    return types;
}

// The documents of a player well into the game, written once into the store.
std::shared_ptr<engine::MemoryPreferenceStore> wellPlayedStore() {
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    auto log = std::make_shared<framework::LogService>();
    framework::HandleLocalUserDataServices service(log, store);
    // The store is still empty, so these are documents without saved values. They are filled in
    // place through references, and SaveAll at the end writes them out, so loading has to come
    // first.
    auto entries = service.Load(progressTypes());
    // Position 0 is GameData in progressTypes; the casts below rely on the same match for
    // positions 3 to 6. The user and tutorial documents, at 1 and 2, stay as they were loaded.
    auto& game = static_cast<GameData&>(*entries[0]);
    game.CurrentCoin = 123456;
    game.LocalSettingsData->MusicVolume = 0.3f;
    // Counts down, so the list holds ids 3, 2, 1 and its front is id 3.
    for (int id = 3; id >= 1; --id) {
        game.RatChildDatas.push_back(std::make_shared<RatChildData>(RatChildData{id, 15, 0, true}));
    }
    // Copies the shared pointer, so the current child and the first list entry are one object, not
    // two equal ones.
    game.CurrentRatChild = game.RatChildDatas.front();
    for (int id = 1; id <= 12; ++id) {
        // The last value cycles with the id: 1, 2, 0, 1 and so on.
        game.LocalDecorData.push_back(std::make_shared<DecorData>(DecorData{id, true, id % 3}));
    }
    for (int id = 1; id <= 4; ++id) {
        game.LocalDoorData.push_back(std::make_shared<DecorData>(DecorData{id, true, 0}));
        game.LocalWallData.push_back(std::make_shared<DecorData>(DecorData{id, true, 1}));
    }
    auto& achievements = static_cast<ListAchievementData&>(*entries[3]);
    for (int id = 1; id <= 32; ++id) {
        achievements.ListAchievement.push_back(
            std::make_shared<AchievementData>(AchievementData{id, 10, {}, true, true}));
    }
    auto& miniGames = static_cast<ListMiniGameData&>(*entries[4]);
    for (int id = 1; id <= 4; ++id) {
        miniGames.ListMiniGame.push_back(std::make_shared<MiniGameData>(MiniGameData{id, 41.3f, 12, 9, true}));
    }
    auto& quests = static_cast<ListQuestData&>(*entries[5]);
    for (int id = 1; id <= 30; ++id) {
        quests.ListQuest.push_back(std::make_shared<QuestData>(QuestData{id, 3, true}));
    }
    auto& weapons = static_cast<ListWeaponData&>(*entries[6]);
    for (int id = 1; id <= 18; ++id) {
        weapons.ListWeapon.push_back(std::make_shared<WeaponData>(WeaponData{id, true}));
    }
    service.SaveAll();
    // The service ends with this function, while the saved documents live on in the returned
    // store.
    return store;
}

void LoadAllProgressDocuments(benchmark::State& state) {
    SilentLog silent;
    engine::log::addSink(&silent);
    // Filled before the loop, so building and saving the documents is not timed.
    auto store = wellPlayedStore();
    auto log = std::make_shared<framework::LogService>();
    for (auto _ : state) {
        // A fresh service each round, so every document is read and parsed rather than served from the cache.
        framework::HandleLocalUserDataServices service(log, store);
        benchmark::DoNotOptimize(service.Load(progressTypes()));
    }
    state.SetItemsProcessed(state.iterations() * 7);
    // The sink is a local and the log was given its address, so it must be taken out before the
    // function returns.
    engine::log::removeSink(&silent);
}
BENCHMARK(LoadAllProgressDocuments);

// One service is loaded once and then saves repeatedly. Nothing changes between rounds, so each
// round saves the same values to the same store.
void SaveAllProgressDocuments(benchmark::State& state) {
    SilentLog silent;
    engine::log::addSink(&silent);
    auto store = wellPlayedStore();
    auto log = std::make_shared<framework::LogService>();
    framework::HandleLocalUserDataServices service(log, store);
    service.Load(progressTypes());
    for (auto _ : state) {
        service.SaveAll();
    }
    // One item is one document, seven for each SaveAll.
    state.SetItemsProcessed(state.iterations() * 7);
    engine::log::removeSink(&silent);
}
BENCHMARK(SaveAllProgressDocuments);

} // namespace
