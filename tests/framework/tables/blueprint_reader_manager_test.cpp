/*
 * Loads tables through the blueprint manager from CSV files written by the fixture, then checks
 * the table contents, the recorded signals and the log. The manager tests start the app with a
 * list of table classes, load through the manager they get back, and only then look at the
 * results. Two plain tests cover the config, which forms paths and picks the load mode, and the
 * share of progress carried by the signal.
 */
#include "framework/tables/blueprint_app.h"
#include "framework/tables/blueprint_reader_manager.h"
#include "framework/tables/generic_blueprint_reader.h"

#include <gtest/gtest.h>

namespace manager_test {

struct NoteRecord {
    int Id = 0;
    std::string Text;
};
// The reader finds CSV columns by these member names, so renaming a member here also means
// changing the headers in the fixture.
BOOST_DESCRIBE_STRUCT(NoteRecord, (), (Id, Text))

template <int N>
class NoteBlueprint : public framework::GenericBlueprintReaderByRow<NoteBlueprint<N>, int, NoteRecord> {};

// The number only keeps the bases apart: NoteBlueprint<1> and NoteBlueprint<2> are unrelated
// types, so no two tables share a base.
class FruitBlueprint : public NoteBlueprint<1> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Fruit", true,
                                                                         framework::BlueprintScope::Both};
};
class BrokenBlueprint : public NoteBlueprint<2> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Broken", true,
                                                                         framework::BlueprintScope::Client};
};
// Points at the same file as FruitBlueprint but with Server scope. The file exists and holds two
// rows, so a count of 0 shows that the scope kept it from loading.
class ServerBlueprint : public NoteBlueprint<3> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Fruit", true,
                                                                         framework::BlueprintScope::Server};
};
// The fixture writes no Missing.csv, so this table passes the scope check and then finds nothing
// to read.
class MissingBlueprint : public NoteBlueprint<4> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Missing", true,
                                                                         framework::BlueprintScope::Both};
};
// Has no BlueprintReader member, and its base brings none, so the manager has no file name to look
// for and logs a warning.
class UndeclaredBlueprint : public NoteBlueprint<5> {};

} // namespace manager_test

namespace framework {
namespace {

using namespace manager_test;

class BlueprintReaderManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Write("BlueprintData/Fruit.csv", "\xEF\xBB\xBFId,Text\r\n1,apple\r\n2,pear\r\n");
        // The key x is no int, so reading stops there. The valid row 3 after it shows that later
        // rows are not picked up.
        app.Write("BlueprintData/Broken.csv", "Id,Text\n1,one\nx,two\n3,three\n");
    }

    testing::BlueprintApp app;
    // Being a member, it already captures when the test body calls Start and Load.
    engine::LogCapture logs;
};

TEST_F(BlueprintReaderManagerTest, ResourceModeReadsEveryTableAndReportsProgress) {
    auto& manager = app.Start<BlueprintList<FruitBlueprint>>();
    app.Load(manager);
    auto& sink = *app.recorder;

    EXPECT_EQ(app.Get<FruitBlueprint>()->GetDataById(2).Text, "pear");
    EXPECT_EQ(app.Get<IGenericBlueprintReader>().get(), app.Get<FruitBlueprint>().get())
        << "a table is one instance, reachable by its class and as a reader";
    EXPECT_EQ(sink.loadPercents, std::vector<float>{1.0f});
    // Each pair is tables read so far and tables in total: {0, 1} before reading starts, {1, 1}
    // once the fruit table is in.
    EXPECT_EQ(sink.reads, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(sink.readThreads[0], std::this_thread::get_id());
    EXPECT_NE(sink.readThreads[1], std::this_thread::get_id()) << "a table is counted on the worker that read it";
    EXPECT_EQ(sink.succeeded, 1);
    auto info = logs.messages(engine::LogLevel::Info);
    // Drops Info lines without the reader's prefix, so the exact comparison below checks only the
    // reader's own messages and their order.
    std::erase_if(info, [](const std::string& line) { return !line.starts_with("[BlueprintReader]"); });
    EXPECT_EQ(info, (std::vector<std::string>{"[BlueprintReader] Start loading",
                                              "[BlueprintReader] All blueprint are loaded"}));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Warning, "[BlueprintReader] " +
                                                             app.Get<BlueprintConfig>()->BlueprintZipFilepath() +
                                                             " is not exists!!!, Continue load from resource"));
    EXPECT_EQ(app.Get<BlueprintConfig>()->persistentDataPath, app.data().string());
}

TEST_F(BlueprintReaderManagerTest, TablesThatCannotBeReadAreReportedAndTheOthersStillLoad) {
    // Fruit is the only table here that loads in full. The others fail in different ways: a bad
    // cell, a Server scope, no file and no attribute.
    auto& manager = app.Start<
        BlueprintList<FruitBlueprint, BrokenBlueprint, ServerBlueprint, MissingBlueprint, UndeclaredBlueprint>>();
    app.Load(manager);
    auto& sink = *app.recorder;

    EXPECT_EQ(app.Get<FruitBlueprint>()->Count(), 2u);
    EXPECT_EQ(app.Get<BrokenBlueprint>()->Count(), 1u) << "rows before the failing row stay";
    EXPECT_EQ(app.Get<ServerBlueprint>()->Count(), 0u);
    EXPECT_EQ(app.Get<MissingBlueprint>()->Count(), 0u);
    EXPECT_EQ(app.Get<UndeclaredBlueprint>()->Count(), 0u);
    // The total counts every table in the list, even those that will be skipped. Progress
    // therefore ends at 1 of 5, while success is still signalled once.
    EXPECT_EQ(sink.reads.front(), std::make_pair(0, 5));
    EXPECT_EQ(sink.reads.back(), std::make_pair(1, 5)) << "only the fruit table is counted";
    EXPECT_EQ(sink.succeeded, 1);

    EXPECT_TRUE(logs.contains(engine::LogLevel::Exception, "- Id- The conversion cannot be performed.\n    Text: 'x'"));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "Load Missing blueprint error!!!"));
    EXPECT_TRUE(
        logs.contains(engine::LogLevel::Warning, "[BlueprintReader] Unable to load Missing from resource folder!!!"));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Warning, "[BlueprintReader] Class manager_test::UndeclaredBlueprint "
                                                         "does not have BlueprintReaderAttribute yet"));
    // A failed read of the server table would log "Unable to load Fruit from resource folder!!!".
    // Its absence shows that a table out of scope is passed over without a warning.
    EXPECT_FALSE(logs.contains("Fruit from"));
}

TEST(BlueprintConfig, ReadsTheShippedAssetAndFormsTheArchivePath) {
    engine::Resources resources(RR_SOURCE_DIR "/resources");
    auto text = resources.loadText(BlueprintConfig::ResourcePath);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(text.has_value());
    // The second argument becomes the front of the archive path. The version 0.0.1 comes from the
    // asset, so changing it there changes the expected texts below.
    auto config = BlueprintConfig::FromJson(*text, "/data");
    EXPECT_TRUE(config.IsResourceMode());
    EXPECT_EQ(config.ResourceBlueprintPath(), "BlueprintData/");
    EXPECT_EQ(config.BlueprintFileType(), ".csv");
    EXPECT_EQ(config.BlueprintZipFilepath(), "/data/Blueprints_v0.0.1.zip");
    config.fetchBlueprintUri = "https://tables.test/blueprints/{0}/info";
    EXPECT_EQ(config.FetchBlueprintUri(), "https://tables.test/blueprints/0.0.1/info");
    // The text is valid JSON, but its top level is an array rather than an object.
    EXPECT_THROW(BlueprintConfig::FromJson("[1]", ""), std::invalid_argument);

    // The mode depends on two values. With the flag off and a service address set, the archive is
    // used; once the address is cleared, resource mode comes back although the flag is still off.
    config.isResourceMode = false;
    EXPECT_FALSE(config.IsResourceMode());
    config.fetchBlueprintUri.clear();
    EXPECT_TRUE(config.IsResourceMode()) << "without a table service the archive stays off";
}

TEST(ReadBlueprintProgressSignal, PercentIsTheShareOfTablesRead) {
    ReadBlueprintProgressSignal signal;
    // Without a maximum the share is 1, so having nothing to read counts as done.
    EXPECT_FLOAT_EQ(signal.Percent(), 1.0f);
    signal.MaxBlueprint = 4;
    signal.CurrentProgress = 1;
    // 1 of 4 must give 0.25; dividing as integers would give 0.
    EXPECT_FLOAT_EQ(signal.Percent(), 0.25f);
}

} // namespace
} // namespace framework
