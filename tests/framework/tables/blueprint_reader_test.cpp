/*
 * Feeds small CSV texts to tables keyed by row and to a table of name and value pairs, then checks
 * the records, the error texts and the rows written back. The record types at the top each bring
 * out a rule: where the key column comes from, how cells convert, or how nested records and
 * sub-tables take their columns. Most tests call DeserializeFromCsv and then look records up by
 * key. A failed read leaves the earlier rows in the table, so the tests can inspect it after
 * catching the exception.
 */
#include "engine/log/log.h"
#include "framework/tables/generic_blueprint_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace reader_test {

enum class Kind { Small = 0, Big = 1 };
// Cells are matched against these names with exact case: Big converts, big fails.
BOOST_DESCRIBE_ENUM(Kind, Small, Big)

struct ItemRecord {
    // Names the key column on the record itself. PlainRecord leaves this out and relies on the
    // fallback.
    static constexpr std::string_view CsvHeaderKey = "Id";
    int Id = 0;
    std::string Name;
    float Weight = 0;
    Kind Size = Kind::Small;
    bool Rare = false;
};
// The order matters. Raw data is written in these columns from left to right, and the short row
// test expects Size, the first member without a cell, to be the one named in the error.
BOOST_DESCRIBE_STRUCT(ItemRecord, (), (Id, Name, Weight, Size, Rare))

class ItemBlueprint : public framework::GenericBlueprintReaderByRow<ItemBlueprint, int, ItemRecord> {};

// No key declared anywhere: the first plain member is the key.
struct PlainRecord {
    std::string Code;
    int Amount = 0;
};
BOOST_DESCRIBE_STRUCT(PlainRecord, (), (Code, Amount))
class PlainBlueprint : public framework::GenericBlueprintReaderByRow<PlainBlueprint, std::string, PlainRecord> {};

// The key declared on the table class.
class TableKeyedBlueprint : public framework::GenericBlueprintReaderByRow<TableKeyedBlueprint, int, PlainRecord> {
public:
    // Overrides the fallback: the first member of PlainRecord is Code, but this table is keyed by
    // Amount, which is why its key type is int.
    static constexpr std::string_view CsvHeaderKey = "Amount";
};

// Declares no key column, so Step, the first member, is the key within the sub-table.
struct StepRecord {
    int Step = 0;
    std::string Text;
};
BOOST_DESCRIBE_STRUCT(StepRecord, (), (Step, Text))

struct Cost {
    int Coins = 0;
};
BOOST_DESCRIBE_STRUCT(Cost, (), (Coins))

// A record with a nested record and a sub-table read from continuation rows.
struct QuestLine {
    int Id = 0;
    // Adds its own columns to the parent's header rather than one named Price. Value stays empty
    // when the Coins cell is empty.
    framework::NestedBlueprint<Cost> Price;
    // Collects one StepRecord from the row that opens the quest line and one from each following
    // row with an empty Id.
    framework::BlueprintByRow<int, StepRecord> Steps;
};
BOOST_DESCRIBE_STRUCT(QuestLine, (), (Id, Price, Steps))
class QuestLineBlueprint : public framework::GenericBlueprintReaderByRow<QuestLineBlueprint, int, QuestLine> {};

// Here the table object itself holds the values. The initial values of the members serve as
// defaults for names that the text leaves out.
class SettingsBlueprint : public framework::GenericBlueprintReaderByCol<SettingsBlueprint> {
public:
    int Lives = 3;
    float Speed = 1;
    std::string Title;
    // The three lists after the base are the public, protected and private members. Only described
    // members can be found by name, so a new setting must be added here too.
    BOOST_DESCRIBE_CLASS(SettingsBlueprint, (framework::GenericBlueprintReaderByCol<SettingsBlueprint>),
                         (Lives, Speed, Title), (), ())
};

} // namespace reader_test

namespace framework {
namespace {

using namespace reader_test;

// Turns the exception into text so that a caller can compare the whole message and still look at
// the table afterwards. A read that succeeds gives "no failure", which then shows up as a
// mismatch.
std::string FailureOf(IGenericBlueprintReader& table, std::string_view text) {
    try {
        table.DeserializeFromCsv(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST(BlueprintReader, ReadsRowsByColumnNameInAnyOrderAndIgnoresExtraColumns) {
    ItemBlueprint table;
    // The second row gives Size and Rare as the number 0. Both must convert, since a failing cell
    // would throw out of this call.
    table.DeserializeFromCsv("Rare,Extra,Size,Weight,Name,Id\nTRUE,x,Big,2.5,Apple,7\n0,y,0,1,\"Pear, green\",3\n");
    ASSERT_EQ(table.Count(), 2u);
    const auto& apple = table.GetDataById(7);
    EXPECT_EQ(apple.Name, "Apple");
    EXPECT_FLOAT_EQ(apple.Weight, 2.5f);
    EXPECT_EQ(apple.Size, Kind::Big);
    EXPECT_TRUE(apple.Rare);
    EXPECT_EQ(table[3].Name, "Pear, green");
    std::vector<int> order;
    for (const auto& [id, record] : table) {
        order.push_back(id);
    }
    // Iteration follows the order of the rows, 7 before 3, not the order of the keys.
    EXPECT_EQ(order, (std::vector<int>{7, 3}));
}

TEST(BlueprintReader, AbsentIdFailsNamingTheTable) {
    ItemBlueprint table;
    try {
        table.GetDataById(99);
        // Reached only if the lookup did not throw.
        FAIL();
    } catch (const InvalidDataException& e) {
        // This message uses the class name alone, while the cell errors in the next test carry the
        // namespace as well.
        EXPECT_EQ(std::string(e.what()), "Blueprint ItemBlueprint doesn't contain Id 99");
    }
}

TEST(BlueprintReader, FailuresKeepTheRowsBeforeThem) {
    struct Case {
        std::string name;
        std::string text;
        // Number of rows read in full before the failing one.
        std::size_t rowsKept;
        std::string message;
    };
    std::string header = "Id,Name,Weight,Size,Rare\n";
    std::vector<Case> cases = {
        {"bad int cell", header + "1,a,1,Big,0\nx,b,1,Big,0\n", 1,
         "reader_test::ItemBlueprint - Id- The conversion cannot be performed.\n    Text: 'x'\n    MemberType: int\n"},
        {"bad float cell", header + "1,a,1,Big,0\n2,b,,Big,0\n", 1,
         "reader_test::ItemBlueprint - Weight- The conversion cannot be performed.\n    Text: ''\n    MemberType: "
         "float\n"},
        {"enum in the wrong case", header + "1,a,1,big,0\n", 0,
         "reader_test::ItemBlueprint - Size- The conversion cannot be performed.\n    Text: 'big'\n    MemberType: "
         "reader_test::Kind\n"},
        {"bool 2", header + "1,a,1,Big,0\n2,b,1,Big,2\n", 1,
         "reader_test::ItemBlueprint - Rare- The conversion cannot be performed.\n    Text: '2'\n    MemberType: "
         "bool\n"},
        {"duplicate key", header + "7,a,1,Big,0\n8,b,1,Big,0\n007,c,1,Big,0\n", 2,
         "An item with the same key has already been added. Key: 7"},
        {"missing member column", "Id,Name,Weight,Size\n1,a,1,Big\n", 0,
         "reader_test::ItemBlueprint - Rare- Field with name 'Rare' does not exist."},
        {"missing key column", "Name,Weight,Size,Rare\na,1,Big,0\n", 0,
         "reader_test::ItemBlueprint - Id- Field with name 'Id' does not exist."},
        {"short row", header + "1,a,1\n", 0, "reader_test::ItemBlueprint - Size- Field at index '3' does not exist."},
        {"unterminated quote", header + "1,a,1,Big,0\n2,\"b,1,Big,0\n", 1,
         "The CSV text ends inside a quoted cell that starts on line 3."},
    };
    for (const auto& c : cases) {
        // A fresh table for each case, so the count reflects this text alone.
        ItemBlueprint table;
        // Has to run before the count is checked, because this call does the reading.
        EXPECT_EQ(FailureOf(table, c.text), c.message) << c.name;
        EXPECT_EQ(table.Count(), c.rowsKept) << c.name;
    }
}

TEST(BlueprintReader, ALongTableFindsEveryKeyAndStillRefusesADuplicateAfterGrowing) {
    std::string ints = "Id,Name,Weight,Size,Rare\n";
    std::string codes = "Code,Amount\n";
    for (int id = 1; id <= 5000; ++id) {
        // Keys go up in steps of 7, from 7 to 35000, which leaves gaps such as 8 for the check of
        // absent keys.
        ints += std::to_string(id * 7) + ",n,1,Big,0\n";
        codes += "c" + std::to_string(id) + "," + std::to_string(id) + "\n";
    }
    ItemBlueprint items;
    PlainBlueprint plain;
    // The last good row has id 5000 * 7 = 35000, so the added row repeats it. As the duplicate
    // comes last, all 5000 rows before it must remain.
    EXPECT_EQ(FailureOf(items, ints + "35000,again,1,Big,0\n"),
              "An item with the same key has already been added. Key: 35000");
    EXPECT_EQ(FailureOf(plain, codes + "c4999,1\n"), "An item with the same key has already been added. Key: c4999");
    ASSERT_EQ(items.Count(), 5000u);
    ASSERT_EQ(plain.Count(), 5000u);
    for (int id = 1; id <= 5000; ++id) {
        ASSERT_TRUE(items.ContainsKey(id * 7)) << id;
        ASSERT_EQ(plain.GetDataById("c" + std::to_string(id)).Amount, id);
    }
    // 8 is no multiple of 7, and the codes start at c1, so neither key was ever added.
    EXPECT_FALSE(items.ContainsKey(8));
    EXPECT_FALSE(plain.ContainsKey("c0"));
}

TEST(BlueprintReader, EmptyKeyCellsAreContinuationRowsAndEmptyTextCellsAreEmpty) {
    ItemBlueprint table;
    // The middle row has an empty key, so it adds no record and its cells are not converted: x as
    // a Weight would otherwise throw. Row 1 has an empty Name, which is a valid text.
    table.DeserializeFromCsv("Id,Name,Weight,Size,Rare\n1,,1,Big,0\n,ignored,x,y,z\n2,b,1,Small,1\n");
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table[1].Name, "");
}

TEST(BlueprintReader, DeserializingAgainStartsFromAnEmptyTable) {
    ItemBlueprint table;
    table.DeserializeFromCsv("Id,Name,Weight,Size,Rare\n1,a,1,Big,0\n2,b,1,Big,0\n");
    // If the first rows stayed, the count would be 3 instead of 1.
    table.DeserializeFromCsv("Id,Name,Weight,Size,Rare\n3,c,1,Big,0\n");
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_TRUE(table.ContainsKey(3));
}

TEST(BlueprintReader, KeyColumnDefaultsToTheFirstPlainMemberOrTheTableDeclaration) {
    PlainBlueprint byFirst;
    // "First" refers to the order of the members, not of the columns: Amount leads in the text,
    // yet Code is the key.
    byFirst.DeserializeFromCsv("Amount,Code\n5,a\n6,b\n");
    EXPECT_EQ(byFirst.GetDataById("b").Amount, 6);

    TableKeyedBlueprint byTable;
    byTable.DeserializeFromCsv("Amount,Code\n5,a\n6,b\n");
    EXPECT_EQ(byTable.GetDataById(6).Code, "b");
}

TEST(BlueprintReader, NestedRecordsAndSubTablesReadFromContinuationRows) {
    QuestLineBlueprint table;
    // Row 1 opens quest 1 with 50 coins and step 1. The next two rows have no Id and add steps 2
    // and 3 to it. The last row opens quest 2, whose steps start again at 1, so step keys need to
    // be unique only within their parent.
    table.DeserializeFromCsv("Id,Coins,Step,Text\n"
                             "1,50,1,find\n"
                             ",,2,take\n"
                             ",,3,bring\n"
                             "2,,1,rest\n");
    ASSERT_EQ(table.Count(), 2u);
    const auto& first = table[1];
    // Guards the dereference on the next line.
    ASSERT_TRUE(first.Price.Value.has_value());
    EXPECT_EQ(first.Price.Value->Coins, 50);
    ASSERT_EQ(first.Steps.Count(), 3u);
    EXPECT_EQ(first.Steps.Find(3)->Text, "bring");
    EXPECT_FALSE(table[2].Price.Value.has_value());
    EXPECT_EQ(table[2].Steps.Count(), 1u);
}

TEST(BlueprintReader, ToRawDataGivesTheHeaderOnceAndOneRowPerRecord) {
    ItemBlueprint table;
    // Without records not even the header row is written.
    EXPECT_TRUE(table.SerializeToRawData().empty());
    table.DeserializeFromCsv("Id,Name,Weight,Size,Rare\n1,a,1.5,Big,0\n2,b,2,Small,1\n");
    // Values are written in a fixed form, not as they were read: the bool cells 0 and 1 come back
    // as false and true.
    RawRows expected = {
        {"Id", "Name", "Weight", "Size", "Rare"}, {"1", "a", "1.5", "Big", "false"}, {"2", "b", "2", "Small", "true"}};
    EXPECT_EQ(table.SerializeToRawData(), expected);

    QuestLineBlueprint quests;
    quests.DeserializeFromCsv("Id,Coins,Step,Text\n1,50,1,find\n,,2,take\n");
    // The second step goes on a row of its own, with the parent's cells left empty, which is the
    // same continuation form the reader takes in.
    RawRows questRows = {{"Id", "Coins", "Step", "Text"}, {"1", "50", "1", "find"}, {"", "", "2", "take"}};
    EXPECT_EQ(quests.SerializeToRawData(), questRows);
}

TEST(BlueprintReader, SettingsTablesReadNameAndValuePairs) {
    SettingsBlueprint settings;
    // Unknown matches no member and is skipped. Speed is not in the text and keeps its initial 1.
    settings.DeserializeFromCsv("Name,Value\nLives,5\nUnknown,1\nTitle,\"Hi, there\"\n");
    EXPECT_EQ(settings.Lives, 5);
    EXPECT_FLOAT_EQ(settings.Speed, 1.0f);
    EXPECT_EQ(settings.Title, "Hi, there");
    EXPECT_THROW(settings.DeserializeFromCsv("Name,Value\nLives,many\n"), TypeConversionException);
}

TEST(BlueprintReader, GetFieldByNameLogsAndGivesEmptyTextForAMissingColumn) {
    engine::LogCapture capture;
    CsvReader reader("Id\n1\n");
    ASSERT_TRUE(reader.ReadHeader());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(CsvHelper::GetField(reader.Row(), "Id"), "1");
    // A missing column gives the same empty text as an empty cell; only the logged error tells
    // them apart.
    EXPECT_EQ(CsvHelper::GetField(reader.Row(), "Name"), "");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "GetField - Name:Field with name 'Name' does not exist."));
}

} // namespace
} // namespace framework
