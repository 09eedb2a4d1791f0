/*
 * Pins down the JSON text of the saved progress types in both directions. Stored turns an object
 * into its text and Read fills a newly constructed object from a text, both through the type
 * description that LocalDataTypeFor supplies. The tests compare whole documents, then read texts
 * that are partial, carry unknown members or have the wrong shape. The fixture holds the clock of
 * GameData still, so that a document containing a date can be compared exactly.
 */
#include "first_start_documents.h"
#include "framework/reflection/json_mapper.h"
#include "game/progress/local_data/game_data.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data/tutorial_data.h"
#include "game/progress/local_data/user_local_data.h"
#include "progress_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace std::chrono;

template <typename T>
std::string Stored(const T& data) {
    return framework::LocalDataTypeFor<T>().serialize(data);
}

// Text is read over a default-constructed object and Init is not called, so a member the text
// leaves out keeps its constructed value. A text of the wrong shape throws out of populate.
template <typename T>
std::shared_ptr<T> Read(const std::string& text) {
    auto data = std::make_shared<T>();
    framework::LocalDataTypeFor<T>().populate(text, *data);
    return data;
}

class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // Now is a static hook shared by the whole process. Pinning it gives Init a known date,
        // and TearDown has to restore the system clock or later tests would go on with this one.
        GameData::Now = [] { return sys_days{year{2026} / 12 / 18} + hours{23} + minutes{59}; };
    }
    void TearDown() override {
        GameData::Now = [] { return system_clock::now(); };
    }
};

TEST_F(SavedProgress, FirstStartDocumentsAreStoredExactlyInTheirSavedForm) {
    GameData game;
    game.Init();
    EXPECT_EQ(Stored(game), testing::kFirstStartGameData);
    UserLocalData user;
    user.Init();
    // An empty list is written as [] and an unset player as null; neither is left out, so the
    // member list of the document stays the same whatever the values are.
    EXPECT_EQ(Stored(user),
              R"({"Level":0,"NamePlayer":"TestPlayer","PlayerSkin":[],"IsFirstSession":false,"CurrentTimeInGame":0,)"
              R"("IsEnableQuest":false,"IsUnlockSpecialShit":false,"IsUnlockSpecialFart":false,)"
              R"("IsFirstRewardOnMap":false,"IsFirstTimeTeleport":false,"IsUnlockTeleport":false,)"
              R"("IsFirstTimeRewardBox":false,"IsFirstTimeJetpack":false,"IsFirstTimeBoostMiniGame":false,)"
              R"("IsFirstTimeVendingMachine":false,"IsFirstTimeDead":false,"CurrentPlayer":null})");
    // No Init here: the constructed object is already the first-start state, with each step still
    // false.
    EXPECT_EQ(Stored(TutorialData{}),
              R"({"TutorialWelcome":false,"TutorialLook":false,"TutorialMovement":false,"TutorialFeed":false,)"
              R"("TutorialDecor":false,"TutorialGoOutside":false,"TutorialGrabItem":false,)"
              R"("TutorialThrowAtChef":false,"TutorialRunAway":false,"TutorialCompleted":false,)"
              R"("TutorialFeeding":false,"FirstFeeding":false,"IsIntroPlayed":false,"FirstTutorialShot":false,)"
              R"("ChefLongPatrol":false})");

    ListAchievementData achievements;
    // These initialisers go by position, so a new order of the struct's members would move the
    // values to other names. The empty key in third place is stored as null.
    achievements.ListAchievement.push_back(std::make_shared<AchievementData>(AchievementData{2, 3, {}, true, false}));
    EXPECT_EQ(Stored(achievements),
              R"({"ListAchievement":[{"AchievementId":2,"AchievementProgress":3,"AchievementKey":null,)"
              R"("HasDone":true,"HasClaimed":false}]})");
    ListMiniGameData miniGames;
    // The float 42.7f must be stored as 42.7, without the extra digits that it would show when
    // widened to double.
    miniGames.ListMiniGame.push_back(std::make_shared<MiniGameData>(MiniGameData{1, 42.7f, 10, 2, true}));
    EXPECT_EQ(Stored(miniGames), R"({"ListMiniGame":[{"MiniGameId":1,"MiniGameBestTime":42.7,)"
                                 R"("MiniGameBestProgress":10,"MiniGameAttempts":2,"Unlocked":true}]})");
    ListQuestData quests;
    quests.ListQuest.push_back(std::make_shared<QuestData>(QuestData{4, 1, false}));
    EXPECT_EQ(Stored(quests), R"({"ListQuest":[{"CurrentQuest":4,"Progress":1,"Completed":false}]})");
    ListWeaponData weapons;
    weapons.ListWeapon.push_back(std::make_shared<WeaponData>(WeaponData{8, true}));
    EXPECT_EQ(Stored(weapons), R"({"ListWeapon":[{"Id":8,"Unlocked":true}]})");
}

TEST_F(SavedProgress, AMissingMemberKeepsTheConstructedValueNotTheFirstRunOne) {
    // Only the coins are given. The settings and the mode stay null and the mode list has no
    // value, so code that reads such a save cannot count on what Init would have created.
    auto game = Read<GameData>(R"({"CurrentCoin":7})");
    EXPECT_EQ(game->CurrentCoin, 7);
    EXPECT_EQ(game->LocalSettingsData, nullptr);
    EXPECT_EQ(game->CurrentMode, nullptr);
    EXPECT_FALSE(game->ModeData.has_value());
    EXPECT_EQ(game->CurrentDoor, 0);
    EXPECT_EQ(game->LastDayPlayed, framework::LocalDateTime::MinValue());
}

TEST_F(SavedProgress, UnknownAndTypeNameMembersAndTodaysStandInDocumentsReadWithoutACrash) {
    // What the earlier builds stored: their coins lived under "Coin" and the tutorial had a step counter.
    auto game = Read<GameData>(R"({"$type":"GameData","Coin":250,"ddSetting":{"$type":"X","sound":0.3}})");
    // The 250 under the old name is ignored and not carried over, so the coins keep their
    // constructed value of 0.
    EXPECT_EQ(game->CurrentCoin, 0);
    ASSERT_NE(game->LocalSettingsData, nullptr);
    // The nested object is read with the same tolerance: its type name is skipped, "sound" sets
    // the music volume to 0.3, and the sound volume, not given, keeps its constructed 1.0.
    EXPECT_FLOAT_EQ(game->LocalSettingsData->MusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(game->LocalSettingsData->SoundVolume, 1.0f);
    auto tutorial = Read<TutorialData>(R"({"IsIntroPlayed":true,"TutorialCompleted":true,"CurrentStep":9})");
    EXPECT_TRUE(tutorial->IsIntroPlayed);
    EXPECT_TRUE(tutorial->TutorialCompleted);
    auto user = Read<UserLocalData>(R"({"IsFirstSession":true,"IsFirstTimeDead":true})");
    EXPECT_TRUE(user->IsFirstSession);
    // The name "TestPlayer" comes from Init, so an object that was only constructed and read has
    // no name at all.
    EXPECT_FALSE(user->NamePlayer.has_value());
    for (const char* empty : {"{}", R"({"ListQuest":[]})"}) {
        EXPECT_TRUE(Read<ListQuestData>(empty)->ListQuest.empty());
    }
}

TEST_F(SavedProgress, TheLevelledChildIsTheListEntryUntilReadBackThenACopy) {
    GameData game;
    game.Init();
    // One object is held by both the list and the current child, so a level raised through either
    // is seen by both. The text has no way to say so: it holds the child twice, and reading makes
    // two separate objects.
    auto child = std::make_shared<RatChildData>(RatChildData{2, 4, 5, false});
    game.RatChildDatas.push_back(child);
    game.CurrentRatChild = child;
    child->Level = 5;
    EXPECT_EQ(game.CurrentRatChild->Level, 5);
    auto back = Read<GameData>(Stored(game));
    // The lost sharing does not show in the text, which is the same after another round trip.
    EXPECT_EQ(Stored(*back), Stored(game));
    ASSERT_NE(back->CurrentRatChild, nullptr);
    EXPECT_EQ(back->CurrentRatChild->Level, 5);
    back->RatChildDatas.front()->Level = 6;
    EXPECT_EQ(back->CurrentRatChild->Level, 5);
}

TEST_F(SavedProgress, WrongShapesFailCleanly) {
    // A text for a number, a number too large, an object for a list, a list for an object, an
    // unreadable date, an unclosed list and a bare null. The large number is 2 to the power 32,
    // which cut down to 32 bits would read as 0 coins, so it has to be refused. One exception type
    // covers them all.
    for (const char* bad : {R"({"CurrentCoin":"many"})", R"({"CurrentCoin":4294967296})", R"({"RatChildDatas":{}})",
                            R"({"ddSetting":[1]})", R"({"LastDayPlayed":"soon"})", "[", "null"}) {
        EXPECT_THROW(Read<GameData>(bad), framework::json::JsonShapeError) << bad;
    }
}

} // namespace
} // namespace game
