/*
 * Tests the facade over the saved objects: coins, settings, rat children, decor, weapons, mini
 * games, modes, experience and the day count. A test writes starting values straight into the
 * shared saved objects, calls the facade, then checks those objects, the signals on the bus and
 * the analytics events. Several lookups create the record they are asked for, so a getter can
 * change the saved lists. Facade is just another name for the base fixture, which adds no setup of
 * its own here.
 */
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/progress_signals.h"
#include "progress_fixture.h"

#include <limits>

namespace game::testing {
namespace {

using namespace std::chrono;
using Facade = ProgressFixture;

DecorRecord adsItem(int adsCount) {
    DecorRecord record;
    record.AdsCount = adsCount;
    return record;
}

TEST_F(Facade, CoinChangesReportNewMinusOldAlsoForNothingAndSaturateAtThe32BitLimits) {
    Heard<OnLocalDataChangeSignal> coins(bus);
    gameData->CurrentCoin = 100;
    // Setting the amount already held still fires a signal, with a difference of 0.
    localData->SetCurrentCoin(100);
    localData->SetCurrentCoin(40);
    // 2147483657 is clamped to 2147483647, and the reported difference is taken after the clamp,
    // hence the maximum minus 40.
    localData->SetCurrentCoin(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 10);
    EXPECT_EQ(localData->CurrentCoin(), std::numeric_limits<std::int32_t>::max());
    // The balance is clamped to -2147483648. The step down from the maximum would be -4294967295,
    // which no 32-bit integer holds, so the difference is clamped too.
    localData->SetCurrentCoin(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(localData->CurrentCoin(), std::numeric_limits<std::int32_t>::min());
    ASSERT_EQ(coins.count(), 4u);
    EXPECT_EQ(coins.seen[0].AdditionalValue, 0);
    EXPECT_EQ(coins.seen[1].AdditionalValue, -60);
    EXPECT_EQ(coins.seen[2].AdditionalValue, std::numeric_limits<std::int32_t>::max() - 40);
    EXPECT_EQ(coins.seen[3].AdditionalValue, std::numeric_limits<std::int32_t>::min()); // saturated difference
    EXPECT_EQ(coins.seen[0].LocalCurrencyType, LocalCurrencyType::Coin);
}

TEST_F(Facade, SettingsOfADocumentWithoutThemStartAsANewPlayersAndTheSettersReport) {
    Heard<OnChangeVolume> volumes(bus);
    Heard<OnChangeSensitive> sensitivity(bus);
    ASSERT_EQ(gameData->LocalSettingsData, nullptr);
    // The saved settings are still null here; the checks further down that dereference them rely
    // on the facade having made the object by then.
    EXPECT_FLOAT_EQ(localData->Sensitivity(), 0.5f);
    EXPECT_FALSE(localData->InvertY());
    localData->SetMusicVolume(0.3f);
    localData->SetSoundVolume(0.6f);
    localData->SetSensitivity(0.8f);
    localData->SetInvertY(true);
    EXPECT_FLOAT_EQ(gameData->LocalSettingsData->MusicVolume, 0.3f);
    EXPECT_TRUE(gameData->LocalSettingsData->InvertY);
    ASSERT_EQ(volumes.count(), 2u);
    EXPECT_EQ(volumes.seen[0].Type, SoundType::Music);
    EXPECT_FLOAT_EQ(volumes.seen[0].Value, 0.3f);
    EXPECT_EQ(volumes.seen[1].Type, SoundType::Sound);
    ASSERT_EQ(sensitivity.count(), 1u);
    EXPECT_FLOAT_EQ(sensitivity.seen[0].Value, 0.8f);
}

TEST_F(Facade, ARatChildMetFirstIsAddedAndTheListStaysOrderedByIdDescending) {
    localData->GetRatDataById(1);
    localData->GetRatDataById(3);
    // Taken before the third child is added: the list has to be reordered in place, so that a
    // holder of this reference sees the new child.
    const auto* list = &localData->RatChildData();
    auto two = localData->GetRatDataById(2);
    EXPECT_EQ(two->Level, 1);
    EXPECT_EQ(list, &localData->RatChildData()); // the same list object
    std::vector<int> ids;
    for (const auto& child : localData->RatChildData()) {
        ids.push_back(child->Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(localData->GetRatDataById(2), two);
}

TEST_F(Facade, AdUnlocksCountUntilTheItemsAdsCountAndEveryLaterAdUnlocksAgain) {
    Heard<UnlockDecorSignal> unlocks(bus);
    Heard<TriggerInter> inters(bus);
    for (int ad = 1; ad <= 4; ++ad) {
        localData->UnlockDecorByAd(5, adsItem(3));
        // With 3 ads needed, ads 1 and 2 unlock nothing, ad 3 gives the first unlock signal and ad
        // 4 the second. The separate 0 keeps ad - 2 from wrapping around as an unsigned number.
        const std::size_t expected = ad < 3 ? 0u : static_cast<std::size_t>(ad - 2);
        EXPECT_EQ(unlocks.count(), expected) << ad;
        EXPECT_EQ(localData->GetDecorDataById(5)->Unlocked, ad >= 3) << ad;
    }
    EXPECT_EQ(inters.count(), 2u);
    EXPECT_EQ(unlocks.seen[0].TabType, TabType::Decor);
    const auto events = analytics.named("purchase_decor_ads");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (GameAnalytics::Parameters{{"purchase_decor_ads_id", std::int64_t{5}},
                                                               {"purchase_decor_ads_type", std::int64_t{1}}}));
    localData->UnlockWallByAd(3, adsItem(1));
    localData->UnlockDoorByAd(3, adsItem(1));
    EXPECT_EQ(std::get<std::int64_t>(analytics.named("purchase_decor_ads")[2].parameters[1].value), 3); // wall
    EXPECT_EQ(std::get<std::int64_t>(analytics.named("purchase_decor_ads")[3].parameters[1].value), 2); // door
    // Decor 5, wall 3 and door 3 make three; the repeated unlock of decor 5 adds nothing.
    EXPECT_EQ(localData->DecorCountSum(), 3);
}

TEST_F(Facade, AnAdForAnItemAlreadyOpenDoesNotLockItAgain) {
    localData->UnlockDoorByCoin(2);
    // One ad of the 3 needed is below the goal, yet Unlocked must stay true, so the ad count alone
    // may not decide the flag.
    localData->UnlockDoorByAd(2, adsItem(3));
    EXPECT_TRUE(localData->GetDoorDataById(2)->Unlocked);
    EXPECT_EQ(localData->GetDoorDataById(2)->CurrentAdsCount, 1);
}

TEST_F(Facade, WeaponsBuyAtExactlyTheirPriceAndOneCoinShortFails) {
    gameData->CurrentCoin = 50;
    int ok = 0;
    int failed = 0;
    localData->UnlockWeaponByCoin(
        3, 51, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(localData->GetWeaponDataById(3)->Unlocked);
    localData->UnlockWeaponByCoin(
        3, 50, [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(localData->CurrentCoin(), 0);
    EXPECT_TRUE(localData->GetWeaponDataById(3)->Unlocked);
    // Null callbacks must be accepted. Weapon 3 was looked up and bought in several calls yet
    // keeps one record, so with weapon 4 there are two.
    localData->UnlockWeaponByCoin(4, 0, nullptr, nullptr);
    EXPECT_EQ(weapons->ListWeapon.size(), 2u);
}

TEST_F(Facade, MiniGameRecordsAreMadeOnlyForAvailableRowsAndNewRecordsNeedATimeBetweenZeroAndTheBest) {
    auto record = localData->GetMiniGameDataById(1);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->MiniGameBestTime, 60.0f);
    struct Case {
        float time;
        bool isNew;
    };
    // The best time starts at 60, so an equal time is no record, nor is 0 or less. The check
    // itself stores nothing: the best progress is still 0 afterwards.
    for (const Case& c : {Case{0.0f, false}, Case{60.0f, false}, Case{-1.0f, false}, Case{59.5f, true}}) {
        EXPECT_EQ(localData->CheckNewRecord(1, c.time, 3), c.isNew) << c.time;
    }
    localData->SaveMiniGameData(1, 0.0f, 9);
    EXPECT_EQ(record->MiniGameBestProgress, 0);
    localData->SaveMiniGameData(1, 42.5f, 9);
    EXPECT_EQ(record->MiniGameBestProgress, 9);
    EXPECT_FLOAT_EQ(localData->GetBestTimeById(1), 42.5f);
    EXPECT_THROW(localData->GetMiniGameDataById(99), std::exception);
}

TEST_F(Facade, ModeDataIsRebuiltFromTheTableWhileItHoldsAtMostOneEntry) {
    gameData->ModeData.emplace();
    gameData->ModeData->push_back(std::make_shared<LocalModeData>(LocalModeData{1, false}));
    // A single entry counts as not yet filled, so the table's 3 modes replace it and the locked
    // first mode comes back unlocked. The second call finds 3 entries and leaves them alone,
    // including the unlock made by hand.
    localData->CheckToInitModeData();
    ASSERT_EQ(localData->ModeData().size(), 3u);
    EXPECT_TRUE(localData->ModeData()[0]->Unlocked);
    localData->ModeData()[1]->Unlocked = true;
    localData->CheckToInitModeData();
    EXPECT_TRUE(localData->ModeData()[1]->Unlocked);
}

TEST_F(Facade, ExperienceRaisesAtMostOneLevelPerCall) {
    Heard<ExpChangedSignal> changes(bus);
    Heard<LevelUpSignal> levels(bus);
    // The first level takes 75 of the 200 and the other 125 stay as Exp. One signal covers the
    // whole change, starting from the old value 0.
    localData->AddExp(200);
    EXPECT_FLOAT_EQ(localData->Exp(), 125.0f);
    EXPECT_EQ(localData->Level(), 1);
    EXPECT_EQ(localData->HighestLevelReach(), 1);
    ASSERT_EQ(changes.count(), 1u);
    EXPECT_FLOAT_EQ(changes.seen[0].OldValue, 0.0f);
    EXPECT_TRUE(changes.seen[0].IsLevelUp);
    ASSERT_EQ(levels.count(), 1u);
    EXPECT_EQ(levels.seen[0].Level, 1);
}

TEST_F(Facade, QuestAndDecorRecordsAreCreatedOnFirstUse) {
    auto quest = localData->GetQuestDataById(7);
    EXPECT_EQ(quest->CurrentQuest, 7);
    // A second lookup must return the same shared record, not a new one with equal values.
    EXPECT_EQ(localData->GetQuestDataById(7), quest);
    EXPECT_EQ(localData->GetWallDataById(2)->Id, 2);
    EXPECT_EQ(gameData->LocalWallData.size(), 1u);
}

TEST_F(Facade, ADayPlayedCountsOnlyOnceAWholeDayHasPassedSinceItsNoon) {
    // This clock function is static and outlives the test, so the last line puts the system clock
    // back. Keep to EXPECT in between: a failing ASSERT would return early and leave later tests
    // on this fixed time.
    GameData::Now = [] { return sys_days{year{2026} / 12 / 18} + hours{11}; };
    localData->SetLastDayPlayed(framework::LocalDateTime{sys_days{year{2026} / 12 / 17} + hours{20}});
    EXPECT_EQ(localData->DayPlayed(), 0); // 23 hours since noon of the 17th
    // Noon of the 16th is 47 hours back, which holds one whole day, so the count goes to 1.
    localData->SetLastDayPlayed(framework::LocalDateTime{sys_days{year{2026} / 12 / 16}});
    EXPECT_EQ(localData->DayPlayed(), 1);
    EXPECT_EQ(localData->LastDayPlayed().ToString(), "2026-12-16T12:00:00");
    // Setting 0 leaves the 1 standing, while the 5 that follows replaces it.
    localData->SetDayPlayed(0);
    EXPECT_EQ(localData->DayPlayed(), 1);
    localData->SetDayPlayed(5);
    EXPECT_EQ(localData->DayPlayed(), 5);
    // At the limit a further day must leave the count where it is instead of wrapping to a
    // negative number.
    gameData->DayPlayed = std::numeric_limits<std::int32_t>::max();
    localData->SetLastDayPlayed(framework::LocalDateTime{sys_days{year{2026} / 1 / 1}});
    EXPECT_EQ(localData->DayPlayed(), std::numeric_limits<std::int32_t>::max());
    GameData::Now = [] { return system_clock::now(); };
}

TEST_F(Facade, AllMiniGamesAreUnlockedOnceEveryAvailableRowsRecordIs) {
    EXPECT_FALSE(localData->CheckAllMiniGameUnlocked()); // only cheese hunt is open in the table
    for (int id = 1; id <= 4; ++id) {
        localData->UnlockMiniGame(id);
    }
    EXPECT_FALSE(localData->CheckAllMiniGameUnlocked());
    // Four unlocked records are not enough; the fifth completes the set, with one record for each
    // id and no duplicates.
    localData->UnlockMiniGame(5);
    EXPECT_TRUE(localData->CheckAllMiniGameUnlocked());
    EXPECT_EQ(miniGames->ListMiniGame.size(), 5u);
}

} // namespace
} // namespace game::testing
