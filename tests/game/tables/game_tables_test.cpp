/*
 * Feeds small CSV texts to the table classes and checks what comes out: rows by key, converted
 * field values and the exact wording of failures. Each test builds its own tables, so nothing is
 * shared between them.
 */
#include "game/tables/game_blueprints.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Returns the message of a failed load, or a fixed text when the load succeeds, so that one string
// comparison covers both outcomes.
std::string FailureOf(framework::IGenericBlueprintReader& table, std::string_view text) {
    try {
        table.DeserializeFromCsv(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST(GameTables, DoorsAndWallsAreIndependentTablesOfOneRecord) {
    DoorBlueprint doors;
    WallBlueprint walls;
    doors.DeserializeFromCsv("Id,Name,LocalizeIconKey,Price,AdsCount,UseReward,Unlocked\n5,Door,Door_A,10,0,0,1\n");
    walls.DeserializeFromCsv("Id,Name,LocalizeIconKey,Price,AdsCount,UseReward,Unlocked\n6,Wall,Wall_A,20.5,0,0,0\n");
    EXPECT_EQ(doors.GetDataById(5).LocalizeIconKey, "Door_A");
    EXPECT_FLOAT_EQ(walls.GetDataById(6).Price, 20.5f);
    try {
        walls.GetDataById(5);
        // Reached only when the lookup did not throw; it ends the test as failed.
        FAIL();
    } catch (const framework::InvalidDataException& e) {
        EXPECT_EQ(std::string(e.what()), "Blueprint WallBlueprint doesn't contain Id 5");
    }
}

TEST(GameTables, ChatBubblesKeyOnLowerCaseId) {
    BubbleChatBlueprint bubbles;
    // Column names are case-sensitive: the header says "Id" but the field is `id`, and the message
    // names both table and field.
    EXPECT_EQ(FailureOf(bubbles, "Id,chatKey,avatar,interval\n1,a,b,2\n"),
              "game::BubbleChatBlueprint - id- Field with name 'id' does not exist.");
    bubbles.DeserializeFromCsv("id,chatKey,avatar,interval\n1,a,b,2.5\n");
    EXPECT_FLOAT_EQ(bubbles.GetDataById(1).interval, 2.5f);
}

TEST(GameTables, WeaponPriceTypeTakesTheExactNameOrItsNumber) {
    std::string header = "WeaponID,WeaponName,TemplateKey,TimeUseItem,BonusCoins,PriceType,PriceValue,EffectDuration,"
                         "ImgView,BackgroundImage,KeyNameLocalize,Priority,NeedRecycle,IsAvailable,IsShow\n";
    // Builds one row of 15 cells to match the header, varying just the key and the sixth cell,
    // PriceType.
    auto row = [](int id, std::string_view priceType) {
        return std::to_string(id) + ",W,T,1,0," + std::string(priceType) + ",5,1.5,i,b,k,1,0,1,1\n";
    };
    WeaponBlueprint weapons;
    weapons.DeserializeFromCsv(header + row(1, "Coins") + row(2, "Reward") + row(3, "1"));
    EXPECT_EQ(weapons.GetDataById(2).PriceType, PriceType::Reward);
    EXPECT_EQ(weapons.GetDataById(3).PriceType, PriceType::Reward);

    EXPECT_EQ(FailureOf(weapons, header + row(1, "Coins") + row(2, "coins")),
              "game::WeaponBlueprint - PriceType- The conversion cannot be performed.\n    Text: 'coins'\n    "
              "MemberType: game::PriceType\n");
    // The failed load has replaced the three earlier rows, and the row read before the bad one
    // stays: 1 row, not 3 or 0.
    EXPECT_EQ(weapons.Count(), 1u);
}

TEST(GameTables, TheOtherPlayerTableDeclaresItsKeyOnTheTable) {
    OtherPlayerBlueprint players;
    // The key is the last column here, so cells are matched by header name and not by position.
    players.DeserializeFromCsv("Name,Address,Id\nA,Here,4\n");
    EXPECT_EQ(players.GetDataById(4).Name, "A");
}

} // namespace
} // namespace game
