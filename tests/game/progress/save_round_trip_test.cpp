/*
 * Plays the game twice over one data folder to show that a pause writes the whole progress and
 * that a new start restores it. The first run saves its untouched state, changes several documents
 * and saves again; the run is then destroyed, so the second can know the changes only from the
 * preference file. After checking the restored values the second run pauses too, and its documents
 * must equal those of the first as text. The documents are read through a separate store and not
 * through the running game.
 */
#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "first_start_documents.h"
#include "framework/soundpool/audio_pool.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/local_day_service.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/ui/home/home_screen.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <thread>

namespace game {
namespace {

using namespace std::chrono;

// The keys compared after each pause. A saved document that is not listed here takes no part in
// the byte-for-byte comparison.
const char* const kDocuments[] = {
    "LD-GameData",         "LD-UserLocalData", "LD-TutorialData",  "LD-ListAchievementData",
    "LD-ListMiniGameData", "LD-ListQuestData", "LD-ListWeaponData"};

// One run of the whole game to its home screen, on a calendar fixed at 09:30 UTC of 18 December 2026, saving to
// the preference file of its data folder.
struct GameRun {
    // Starts the game and steps it until the home screen is shown. It gives up silently after 3000
    // steps, so a test must assert homeShown() before it uses the run.
    explicit GameRun(const std::filesystem::path& data)
        : engine(
              std::make_unique<engine::VirtualClock>(),
              std::make_unique<engine::ManualCalendarClock>(sys_days{year{2026} / 12 / 18} + hours{9} + minutes{30})) {
        // Local time is an hour ahead of UTC.
        dynamic_cast<engine::ManualCalendarClock&>(engine.calendar()).setUtcOffset(seconds{3600});
        GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data;
        composition.emplace(engine, options);
        composition->Start();
        for (int i = 0; i < 3000 && !homeShown(); ++i) {
            engine.step();
            // Engine steps advance a virtual clock and can pass in almost no real time; this sleep
            // lets real time go by while the loading scene is up.
            if (engine.scenes().getSceneByName("0.LoadingScene")) {
                std::this_thread::sleep_for(microseconds(300));
            }
        }
    }
    // Finding the view is not enough: it must also have reached full opacity, so a home screen
    // that is still fading in does not end the start loop.
    bool homeShown() {
        auto* home = engine.scenes().findObjectOfType<HomeScreenView>();
        return home && home->Alpha() >= 1.0f;
    }
    // Looks the service up in the main scene's container, so the run must have reached the home
    // screen first.
    template <typename T>
    std::shared_ptr<T> resolve() {
        return engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().template Resolve<T>();
    }
    // The application goes to the background and comes back.
    void pause() {
        // A step follows each change of state, so the game gets a frame both as paused and as
        // resumed. The test saves through this path alone and never calls a save itself.
        engine.setPaused(true);
        engine.step();
        engine.setPaused(false);
        engine.step();
    }

    // The order of these members matters: the log capture exists before the engine starts to
    // write, and the composition, which was given the engine, is destroyed before it.
    engine::LogCapture log;
    engine::Engine engine;
    std::optional<GameComposition> composition;
};

// Opens a new store on each call, so the texts come from the preference file. The marker for a key
// that is not stored keeps it apart from an empty document.
std::map<std::string, std::string> storedDocuments(const std::filesystem::path& data) {
    engine::FilePreferenceStore store(data / "prefs.json");
    std::map<std::string, std::string> documents;
    for (const char* key : kDocuments) {
        documents[key] = store.getString(key, "<absent>");
    }
    return documents;
}

class SaveRoundTrip : public ::testing::Test {
protected:
    engine::TemporaryFolder data{"rr-save"};
};

TEST_F(SaveRoundTrip, ThePausePathWritesTheFirstRunDocumentsAndAReloadRestoresEveryChangeByteForByte) {
    std::map<std::string, std::string> changed;
    {
        // This block ends the first run before the second begins, so the two never share the
        // folder while both are alive.
        GameRun first(data.path());
        ASSERT_TRUE(first.homeShown());
        first.pause();
        auto documents = storedDocuments(data.path());
        // The first-start document, with the mode list the home screen builds from the game-mode table.
        std::string firstRun = testing::kFirstStartGameData;
        const std::string noModes = R"("ddModeData":[])";
        // If the home screen's mode list were no longer empty in the first-start text, find would
        // return npos and replace would throw, so the expectation cannot go stale unnoticed.
        firstRun.replace(firstRun.find(noModes), noModes.size(),
                         R"("ddModeData":[{"iChapterID":1,"bUnlocked":true},{"iChapterID":2,"bUnlocked":false},)"
                         R"({"iChapterID":3,"bUnlocked":false}])");
        EXPECT_EQ(documents["LD-GameData"], firstRun);
        EXPECT_EQ(documents["LD-ListQuestData"], R"({"ListQuest":[]})");
        EXPECT_NE(documents["LD-UserLocalData"].find(R"("NamePlayer":"TestPlayer")"), std::string::npos);

        auto local = first.resolve<LocalDataHandleService>();
        local->SetMusicVolume(0.3f);
        local->SetCurrentCoin(local->CurrentCoin() - 100);
        local->UnlockDoorByCoin(2);
        local->SetCurrentDoor(2);
        // The child is the list's own entry and also becomes the current child, so its level 3 is
        // written in two places of the document and comes back as two objects.
        auto child = local->GetRatDataById(2);
        child->Level = 3;
        local->SetCurrentRatChild(child);
        // The stored quest list was empty just above, so this look-up creates the record. Together
        // with the next two lines it changes the quest, weapon and tutorial documents besides the
        // game data.
        local->GetQuestDataById(1)->Completed = true;
        local->GetWeaponDataById(8)->Unlocked = true;
        local->tutorialData->IsIntroPlayed = true;
        first.pause();
        changed = storedDocuments(data.path());
        // The music volume is saved under the name "sound", which is why 0.3 appears there while
        // "music" stays at 1.0.
        EXPECT_NE(changed["LD-GameData"].find(R"("ddSetting":{"sound":0.3,"music":1.0,)"), std::string::npos);
        EXPECT_NE(changed["LD-GameData"].find(R"("LocalDoorData":[{"Id":2,"Unlocked":true,"CurrentAdsCount":0}])"),
                  std::string::npos);
        EXPECT_TRUE(first.log.contains(engine::LogLevel::Info, "<color=#00FF00>Saved all data</color>"));
    }
    engine::FilePreferenceStore prefs(data.path() / "prefs.json");
    const std::string firstOpen = prefs.getString(LocalDayService::FirstOpenKey);
    engine::ManualCalendarClock localZone;
    // Must match the offset used by GameRun, because the stored first-open value is decoded with
    // the help of a local zone.
    localZone.setUtcOffset(seconds{3600});
    EXPECT_EQ(LocalDayService::DecodeFirstOpen(firstOpen, localZone), sys_days{year{2026} / 12 / 18});
    EXPECT_LT(std::stoll(firstOpen), 0);

    GameRun second(data.path());
    ASSERT_TRUE(second.homeShown());
    auto local = second.resolve<LocalDataHandleService>();
    EXPECT_FLOAT_EQ(local->MusicVolume(), 0.3f);
    auto mixer = framework::AudioPool::Instant(second.engine).bgmMixer; // the saved volume reached the music mixer
    ASSERT_NE(mixer, nullptr);
    float decibels = 0.0f;
    EXPECT_TRUE(mixer->getFloat("Volume", decibels));
    // A volume of 0.3 is 20 x log10(0.3), about -10.46 dB.
    EXPECT_NEAR(decibels, 20.0f * std::log10(0.3f), 1e-4f);
    for (const auto& line : second.log.messages(engine::LogLevel::Error)) {
        // rfind with position 0 tests only the beginning of the line, so it returns 0 exactly when
        // the line starts with this text.
        EXPECT_NE(line.rfind("The clip ", 0), 0u) << line; // every pooled sound found its clip in the sound bank
    }
    EXPECT_EQ(local->CurrentCoin(), 0);
    EXPECT_TRUE(local->GetDoorDataById(2)->Unlocked);
    EXPECT_EQ(local->CurrentDoor(), 2);
    ASSERT_NE(local->CurrentRatChild(), nullptr);
    EXPECT_EQ(local->CurrentRatChild()->Level, 3);
    local->GetRatDataById(2)->Level = 4; // the reloaded child is a copy of the entry, no longer the entry itself
    EXPECT_EQ(local->CurrentRatChild()->Level, 3);
    // Puts the level back, since the value 4 would otherwise be saved by the next pause and spoil
    // the final comparison.
    local->GetRatDataById(2)->Level = 3;
    EXPECT_EQ(second.resolve<LocalDayService>()->GetCurrentDay(), 0);
    second.pause();
    EXPECT_EQ(storedDocuments(data.path()), changed);
}

} // namespace
} // namespace game
