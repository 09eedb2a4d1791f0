#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/tasks/scheduler.h"
#include "framework/tables/blueprint_reader_manager.h"
#include "framework/tables/generic_blueprint_reader.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace manager_test {

struct NoteRecord {
    int Id = 0;
    std::string Text;
};
BOOST_DESCRIBE_STRUCT(NoteRecord, (), (Id, Text))

template <int N>
class NoteBlueprint : public framework::GenericBlueprintReaderByRow<NoteBlueprint<N>, int, NoteRecord> {};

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
class ServerBlueprint : public NoteBlueprint<3> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Fruit", true,
                                                                         framework::BlueprintScope::Server};
};
class MissingBlueprint : public NoteBlueprint<4> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Missing", true,
                                                                         framework::BlueprintScope::Both};
};
class UndeclaredBlueprint : public NoteBlueprint<5> {};

} // namespace manager_test

namespace framework {
namespace {

using namespace manager_test;

// Records what was fired and on which thread; fired from workers, so guarded.
class RecordingSink : public IBlueprintSignalSink {
public:
    void Fire(const LoadBlueprintDataProgressSignal& signal) override {
        std::lock_guard lock(mutex);
        loadPercents.push_back(signal.Percent());
    }
    void Fire(const ReadBlueprintProgressSignal& signal) override {
        std::lock_guard lock(mutex);
        reads.emplace_back(signal.CurrentProgress, signal.MaxBlueprint);
        readThreads.push_back(std::this_thread::get_id());
    }
    void Fire(const LoadBlueprintDataSucceedSignal&) override {
        std::lock_guard lock(mutex);
        ++succeeded;
    }

    std::mutex mutex;
    std::vector<float> loadPercents;
    std::vector<std::pair<int, int>> reads;
    std::vector<std::thread::id> readThreads;
    int succeeded = 0;
};

class BlueprintReaderManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("tables_manager_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "BlueprintData");
        Write("BlueprintData/Fruit.csv", "\xEF\xBB\xBFId,Text\r\n1,apple\r\n2,pear\r\n");
        Write("BlueprintData/Broken.csv", "Id,Text\n1,one\nx,two\n3,three\n");
        config.persistentDataPath = (root / "data").string();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path, std::ios::binary) << text;
    }

    // Runs the main loop until the load completes; the workers need real time, so this polls briefly.
    void Run(BlueprintReaderManager& manager) {
        engine::Task<void> load = manager.LoadBlueprint();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!load.isCompleted() && std::chrono::steady_clock::now() < deadline) {
            scheduler.runContinuations();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(load.isCompleted());
        load.get();
    }

    std::filesystem::path root;
    BlueprintConfig config;
    engine::Time time;
    engine::Scheduler scheduler{time};
    engine::Scheduler::Scope scope{scheduler};
    RecordingSink sink;
    engine::LogCapture logs;
};

TEST_F(BlueprintReaderManagerTest, ResourceModeReadsEveryTableAndReportsProgress) {
    FruitBlueprint fruit;
    NoteBlueprint<9> unused;
    engine::Resources resources(root);
    BlueprintReaderManager manager(sink, config, resources, {MakeBlueprintReaderEntry(fruit)});
    Run(manager);

    EXPECT_EQ(fruit.GetDataById(2).Text, "pear");
    EXPECT_EQ(sink.loadPercents, std::vector<float>{1.0f});
    EXPECT_EQ(sink.reads, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(sink.readThreads[0], std::this_thread::get_id());
    EXPECT_NE(sink.readThreads[1], std::this_thread::get_id()) << "a table is counted on the worker that read it";
    EXPECT_EQ(sink.succeeded, 1);
    auto info = logs.messages(engine::LogLevel::Info);
    EXPECT_EQ(info, (std::vector<std::string>{"[BlueprintReader] Start loading",
                                              "[BlueprintReader] All blueprint are loaded"}));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Warning, "[BlueprintReader] " + config.BlueprintZipFilepath() +
                                                             " is not exists!!!, Continue load from resource"));
}

TEST_F(BlueprintReaderManagerTest, TablesThatCannotBeReadAreReportedAndTheOthersStillLoad) {
    FruitBlueprint fruit;
    BrokenBlueprint broken;
    ServerBlueprint server;
    MissingBlueprint missing;
    UndeclaredBlueprint undeclared;
    engine::Resources resources(root);
    BlueprintReaderManager manager(sink, config, resources,
                                   {MakeBlueprintReaderEntry(fruit), MakeBlueprintReaderEntry(broken),
                                    MakeBlueprintReaderEntry(server), MakeBlueprintReaderEntry(missing),
                                    MakeBlueprintReaderEntry(undeclared)});
    Run(manager);

    EXPECT_EQ(fruit.Count(), 2u);
    EXPECT_EQ(broken.Count(), 1u) << "rows before the failing row stay";
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_EQ(undeclared.Count(), 0u);
    EXPECT_EQ(sink.reads.front(), std::make_pair(0, 5));
    EXPECT_EQ(sink.reads.back(), std::make_pair(1, 5)) << "only the fruit table is counted";
    EXPECT_EQ(sink.succeeded, 1);

    EXPECT_TRUE(logs.contains(engine::LogLevel::Exception, "- Id- The conversion cannot be performed.\n    Text: 'x'"));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "Load Missing blueprint error!!!"));
    EXPECT_TRUE(
        logs.contains(engine::LogLevel::Warning, "[BlueprintReader] Unable to load Missing from resource folder!!!"));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Warning, "[BlueprintReader] Class manager_test::UndeclaredBlueprint "
                                                         "does not have BlueprintReaderAttribute yet"));
    EXPECT_FALSE(logs.contains("Fruit from"));
}

TEST(BlueprintConfig, ReadsTheShippedAssetAndFormsTheArchivePath) {
    engine::Resources resources(RR_SOURCE_DIR "/resources");
    auto text = resources.loadText(BlueprintConfig::ResourcePath);
    ASSERT_TRUE(text.has_value());
    auto config = BlueprintConfig::FromJson(*text, "/data");
    EXPECT_TRUE(config.IsResourceMode());
    EXPECT_EQ(config.ResourceBlueprintPath(), "BlueprintData/");
    EXPECT_EQ(config.BlueprintFileType(), ".csv");
    EXPECT_EQ(config.BlueprintZipFilepath(), "/data/Blueprints_v0.0.1.zip");
    EXPECT_TRUE(config.FetchBlueprintUri().starts_with("https://"));
    EXPECT_TRUE(config.FetchBlueprintUri().ends_with("/blueprints/0.0.1/info"));
    EXPECT_THROW(BlueprintConfig::FromJson("[1]", ""), std::invalid_argument);
}

TEST(ReadBlueprintProgressSignal, PercentIsTheShareOfTablesRead) {
    ReadBlueprintProgressSignal signal;
    EXPECT_FLOAT_EQ(signal.Percent(), 1.0f);
    signal.MaxBlueprint = 4;
    signal.CurrentProgress = 1;
    EXPECT_FLOAT_EQ(signal.Percent(), 0.25f);
}

} // namespace
} // namespace framework
