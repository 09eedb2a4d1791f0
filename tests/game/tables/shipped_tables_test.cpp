/*
 * Checks the shipped data against the code that relies on it. The tables are loaded once for the
 * suite and then read by each test through Get. Most tests walk a table or an enum and look for
 * rows that are missing, surplus, out of order or outside a usable range. The last one gathers the
 * picture names from the tables and compares them with the sprite catalogue.
 */
#include "game/tables/game_constants.h"
#include "game/ui/sprite_catalogue.h"
#include "shipped_tables.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

namespace game {
namespace {

// Pairs each described value with its name and leaves out the value 0, which is expected to have
// no row in a table. For FoodItem, whose values run from 0 to 22, this gives 22 pairs.
template <class E>
std::vector<std::pair<int, std::string>> NamedValuesExceptNone() {
    std::vector<std::pair<int, std::string>> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto e) {
        if (static_cast<int>(e.value) != 0) {
            values.emplace_back(static_cast<int>(e.value), e.name);
        }
    });
    return values;
}

// Holds one set of tables for the whole suite, so the files are parsed once rather than before
// each test. Get hands out const references, which keeps one test from changing what the next one
// reads.
class ShippedTablesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. An exception from a malformed table surfaces
    // here rather than in a single test.
    static void SetUpTestSuite() { shipped = new testing::ShippedTables(); }
    static void TearDownTestSuite() {
        delete shipped;
        shipped = nullptr;
    }
    template <class Table>
    static const Table& Get() {
        return shipped->Get<Table>();
    }
    static testing::ShippedTables* shipped;
};
testing::ShippedTables* ShippedTablesTest::shipped = nullptr;

TEST_F(ShippedTablesTest, EveryTableIsReadFromItsOwnTextAndHasRows) {
    // The lambda is called once per table type. It captures nothing and can still call Get,
    // because Get is static.
    GameBlueprints::ForEachType([]<class Table>() {
        constexpr auto attribute = Table::BlueprintReader;
        EXPECT_TRUE(attribute.IsLoadFromResource) << attribute.DataPath;
        EXPECT_EQ(attribute.Scope, framework::BlueprintScope::Both) << attribute.DataPath;
        EXPECT_GT(Get<Table>().Count(), 0u) << attribute.DataPath;
    });
    EXPECT_EQ(GameBlueprints::Count, 14u);
}

TEST_F(ShippedTablesTest, EveryFoodKindHasARowNamedForIt) {
    const auto& foods = Get<FoodBlueprint>();
    auto kinds = NamedValuesExceptNone<FoodItem>();
    // The equal count and the lookups below work together: each kind is found, and no row is left
    // over that belongs to no kind. GetDataById throws on a missing key, which fails the test.
    EXPECT_EQ(foods.Count(), kinds.size());
    for (const auto& [value, name] : kinds) {
        const auto& food = foods.GetDataById(value);
        EXPECT_EQ(food.Name, name);
        EXPECT_GT(food.Exp, 0) << name;
        EXPECT_FALSE(food.Source.empty()) << name;
    }
}

// Levels are collected per rat in the order the rows are iterated, so the comparison catches a
// missing level, a repeated one and a wrong order alike. It also fixes the rats to the ids 1, 2
// and 3, since a fourth id would add a map entry.
TEST_F(ShippedTablesTest, ThreeRatChildrenHaveLevelsOneToFifteenInOrder) {
    std::map<int, std::vector<int>> levels;
    for (const auto& [id, row] : Get<RatChildBlueprint>()) {
        levels[row.RatId].push_back(row.Level);
        // Level 1 is exempt: the experience needed is checked from level 2 on.
        if (row.Level > 1) {
            EXPECT_GT(row.ExpToLevelUp, 0) << id;
        }
        EXPECT_GT(row.ScaleValue, 0.0f) << id;
    }
    std::vector<int> expected(15);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(levels, (std::map<int, std::vector<int>>{{1, expected}, {2, expected}, {3, expected}}));
}

TEST_F(ShippedTablesTest, RatHouseItemsHavePricesAndTheFirstDoorAndWallAreOwned) {
    // The three tables are distinct types but share a base over the same record, so pointers to
    // that base let one loop cover them all.
    for (const auto* table : std::initializer_list<const framework::BlueprintByRow<int, DecorRecord>*>{
             &Get<DecorBlueprint>(), &Get<DoorBlueprint>(), &Get<WallBlueprint>()}) {
        for (const auto& [id, item] : *table) {
            EXPECT_GE(item.Price, 0.0f) << item.Name;
            EXPECT_FALSE(item.LocalizeIconKey.empty()) << item.Name;
            // An item paid for by watching ads must ask for at least one, while for the others the
            // count does not matter.
            if (item.UseReward) {
                EXPECT_GT(item.AdsCount, 0) << item.Name;
            }
        }
    }
    // A new player owns door 1 and wall 1 and starts with 100 coins, enough for the tutorial's first decoration.
    EXPECT_TRUE(Get<DoorBlueprint>().GetDataById(1).Unlocked);
    EXPECT_TRUE(Get<WallBlueprint>().GetDataById(1).Unlocked);
    bool affordable = false;
    for (const auto& [id, item] : Get<DecorBlueprint>()) {
        // A decoration counts if it is sold for coins and costs at most 100. Ones unlocked by ads
        // are skipped whatever their price says.
        affordable = affordable || (!item.UseReward && item.Price <= 100.0f);
    }
    EXPECT_TRUE(affordable);
}

TEST_F(ShippedTablesTest, EveryWeaponHasARowKeyedByItsValue) {
    const auto& weapons = Get<WeaponBlueprint>();
    auto names = NamedValuesExceptNone<WeaponName>();
    EXPECT_EQ(weapons.Count(), names.size());
    for (const auto& [value, name] : names) {
        const auto& weapon = weapons.GetDataById(value);
        // The lookup goes by number and this line checks the name, so a row whose id and name
        // belong to different weapons is caught.
        EXPECT_EQ(weapon.WeaponName, name);
        EXPECT_TRUE(weapon.PriceType == PriceType::Coins || weapon.PriceType == PriceType::Reward) << name;
        EXPECT_GT(weapon.TimeUseItem, 0) << name;
    }
}

TEST_F(ShippedTablesTest, QuestsAreNumberedFromOneWithoutGaps) {
    const auto& quests = Get<QuestBlueprint>();
    int expected = 1;
    for (const auto& [id, quest] : quests) {
        // The counter moves on with each row, so the ids must come as 1, 2, 3 and so on. With ids
        // 1, 2, 4 the third row would be compared with 3 and fail.
        EXPECT_EQ(id, expected++);
        EXPECT_GE(quest.Goal, 1) << id;
        EXPECT_FALSE(quest.QuestName.empty()) << id;
    }
    // There may be fewer quests than enum members, but not more, as a surplus quest would have no
    // type.
    EXPECT_LE(quests.Count(), NamedValuesExceptNone<QuestType>().size());
}

TEST_F(ShippedTablesTest, EveryAchievementTypeHasARow) {
    const auto& achievements = Get<AchievementBlueprint>();
    auto types = NamedValuesExceptNone<AchievementType>();
    EXPECT_EQ(achievements.Count(), types.size());
    for (const auto& [value, name] : types) {
        const auto& row = achievements.GetDataById(value);
        EXPECT_EQ(row.Type, name);
        EXPECT_GE(row.Goal, 1) << name;
    }
}

TEST_F(ShippedTablesTest, FiveMiniGamesAndOneRewardPerGrade) {
    const auto& games = Get<MiniGameBlueprint>();
    std::vector<std::string> types;
    for (const auto& [id, game] : games) {
        types.push_back(game.Type);
        EXPECT_GT(game.Time, 0.0f) << id;
        EXPECT_GT(game.ProgressTarget, 0) << id;
    }
    // Both the set of types and their order by id are fixed here.
    EXPECT_EQ(types, (std::vector<std::string>{"CheeseHunt", "FoodChase", "SkyRings", "ZeroGravity", "RatSniper"}));
    EXPECT_TRUE(games.GetDataById(1).Unlocked);

    const auto& rewards = Get<MiniGameRewardBlueprint>();
    EXPECT_EQ(rewards.Count(), 5u);
    for (int grade = 1; grade <= 5; ++grade) {
        // The reward refers to a food by its id, so that id must exist in the food table. Grades
        // run from 1 to 5, and with exactly 5 rows no other grade can be present.
        EXPECT_TRUE(Get<FoodBlueprint>().ContainsKey(rewards.GetDataById(grade).RewardFoodValue)) << grade;
    }
}

TEST_F(ShippedTablesTest, EverySpecialReactionHasARowWithKnownSounds) {
    const auto& reactions = Get<SpecialReactionBlueprint>();
    std::set<std::string_view> sounds(std::begin(SoundNames), std::end(SoundNames));
    auto values = NamedValuesExceptNone<SpecialReaction>();
    EXPECT_EQ(reactions.Count(), values.size());
    for (const auto& [value, name] : values) {
        const auto& row = reactions.GetDataById(value);
        EXPECT_GT(row.Time, 0.0f) << name;
        // A reaction may be silent. A sound that is given must match one of the constants letter
        // for letter.
        EXPECT_TRUE(row.Sound.empty() || sounds.contains(row.Sound)) << row.Sound;
    }
}

TEST_F(ShippedTablesTest, TheFirstGameModeIsAvailableAndShown) {
    // A new saved mode starts at ModeID 1.
    const auto& mode = Get<GameModeBlueprint>().GetDataById(1);
    EXPECT_TRUE(mode.ModeAvailable);
    EXPECT_TRUE(mode.IsShow);
}

// A picture a row names that the catalogue lacks shows None_Texture in its cell: every key must be listed.
TEST_F(ShippedTablesTest, EveryPictureATableNamesIsInTheSpriteCatalogue) {
    std::ifstream file(RR_SOURCE_DIR "/resources/Sprites/sprites.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const SpriteCatalogue catalogue = SpriteCatalogue::Parse(text.str());
    // Copied into an ordered set because the comparison at the end needs sorted input.
    const std::set<std::string> listed(catalogue.keys.begin(), catalogue.keys.end());
    std::set<std::string> named;
    // Takes a table and any number of pointers to its string fields, and adds the value of each
    // field for every row. Names used by several rows or tables are stored once.
    const auto pictures = [&named](const auto& table, auto... fields) {
        for (const auto& [id, row] : table) {
            (named.insert(row.*fields), ...);
        }
    };
    pictures(Get<AchievementBlueprint>(), &AchievementRecord::ImgIcon, &AchievementRecord::ImgIconNotCompleted);
    pictures(Get<BubbleChatBlueprint>(), &BubbleChatRecord::avatar);
    const auto shopPictures = [&named](const auto& table) {
        for (const auto& [id, row] : table) {
            named.insert(row.LocalizeIconKey + "_icon"); // the rat house shop's cell picture
        }
    };
    shopPictures(Get<DecorBlueprint>());
    shopPictures(Get<DoorBlueprint>());
    shopPictures(Get<WallBlueprint>());
    pictures(Get<FoodBlueprint>(), &FoodRecord::ImgIcon);
    pictures(Get<GameModeBlueprint>(), &GameModeRecord::ModeImg, &GameModeRecord::ModeBg);
    pictures(Get<MiniGameBlueprint>(), &MiniGameRecord::ImgTitle, &MiniGameRecord::ImgReview,
             &MiniGameRecord::ImgTutorialReview, &MiniGameRecord::ImgIconNotice);
    pictures(Get<RatChildBlueprint>(), &RatChildRecord::ImgAvatar);
    pictures(Get<WeaponBlueprint>(), &WeaponRecord::ImgView, &WeaponRecord::BackgroundImage);
    named.erase("");
    std::vector<std::string> missing;
    // Keeps the names that are in the tables but not in the catalogue. Both inputs must be sorted
    // the same way, which the two sets guarantee. Catalogue entries that no table uses are not
    // reported.
    std::set_difference(named.begin(), named.end(), listed.begin(), listed.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "first missing: " << (missing.empty() ? "" : missing.front());
    // Guards against an empty pass: with few or no names gathered, nothing could be missing.
    EXPECT_GT(named.size(), 100u);
}

} // namespace
} // namespace game
