/*
 * Starts the table loader against a local web server and checks which text each table ends up
 * with. The built-in files and the archive hold different words for the same row, so the word read
 * back shows which source was used. A good archive is cached in the data folder and its hash
 * saved, which lets a later start skip the download. The listed faults must leave the built-in
 * tables in use and their cause in the log. Server handlers run on other threads, so the archive
 * bytes and their hash are guarded by a mutex.
 */
#include "engine/support/zip_builder.h"
#include "engine/web/test_server.h"
#include "framework/reflection/md5_utils.h"
#include "framework/tables/blueprint_app.h"
#include "framework/tables/blueprint_info_data.h"
#include "framework/tables/generic_blueprint_reader.h"

#include <atomic>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sstream>
#include <zip.h>

namespace archive_test {

struct NoteRecord {
    int Id = 0;
    std::string Text;
};
// Lets code go through the fields by name; the names match the Id,Text header of the tables.
BOOST_DESCRIBE_STRUCT(NoteRecord, (), (Id, Text))

// Takes its text from the archive when it holds one.
class FruitBlueprint : public framework::GenericBlueprintReaderByRow<FruitBlueprint, int, NoteRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Fruit", false,
                                                                         framework::BlueprintScope::Both};
};
// Always the built-in text.
class NutBlueprint : public framework::GenericBlueprintReaderByRow<NutBlueprint, int, NoteRecord> {
public:
    // The true here is what sets this table apart from Fruit: it keeps "walnut" although the first
    // archive also holds a Nut.csv with "pecan".
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"Nut", true, framework::BlueprintScope::Both};
};
using Tables = framework::BlueprintList<FruitBlueprint, NutBlueprint>;

} // namespace archive_test

namespace framework {
namespace {

using namespace archive_test;

using Entry = engine::testing::ZipItem;

// A zip archive with the entries, names written as given.
std::string BuildZip(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    return engine::testing::buildZip(path, entries);
}

class BlueprintArchiveTest : public ::testing::Test {
protected:
    // The routes are added before the server starts, while the configuration is written afterwards
    // because it contains the running server's address.
    void SetUp() override {
        app.Write("BlueprintData/Fruit.csv", "Id,Text\n1,apple\n");
        app.Write("BlueprintData/Nut.csv", "Id,Text\n1,walnut\n");
        server.server.Get("/blueprints/7/info", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(infoBody(), "application/json");
        });
        server.server.Get("/tables.zip", [this](const httplib::Request&, httplib::Response& response) {
            // Counts refused requests too; an unchanged count shows that a start did not ask for
            // the archive.
            ++downloads;
            if (zipMissing) {
                response.status = 404;
                return;
            }
            std::lock_guard lock(mutex);
            response.set_content(zipBytes, "application/zip");
        });
        server.start();
        // The loader replaces {0} with the configured version 7, which gives the info route
        // registered above.
        Configure(server.url("/blueprints/{0}/info"));
        Publish({{"tables/Fruit.csv", "Id,Text\n1,cherry\n"}, {"Nut.csv", "Id,Text\n1,pecan\n"}});
    }

    // The address goes into the JSON as it stands, so it must not contain characters that need
    // escaping.
    void Configure(const std::string& infoAddress) {
        app.Write("GameConfigs/BlueprintConfig.json",
                  R"({"currentBlueprintVersion": "7", "isResourceMode": false, "fetchBlueprintUri": ")" + infoAddress +
                      "\"}");
    }

    // Serves an archive of the entries with its true hash.
    void Publish(const std::vector<Entry>& entries) { PublishBytes(BuildZip(app.folder.path() / "made.zip", entries)); }

    // The hash function takes a path, so the bytes are first written to a file. Bytes and hash
    // then change under one lock, because the handlers read them from server threads.
    void PublishBytes(std::string bytes) {
        std::ofstream(app.folder.path() / "published.zip", std::ios::binary | std::ios::trunc) << bytes;
        std::lock_guard lock(mutex);
        zipBytes = std::move(bytes);
        hash = MD5Utils::GetMD5HashFromFile((app.folder.path() / "published.zip").string());
    }

    // Builds the info answer; doubled braces are fmt's way of writing a literal brace. The key is
    // spelled HASH although the field is Hash, so a good run also shows that letter case in keys
    // does not matter. A non-empty url replaces the address of the server's own archive.
    std::string infoBody() {
        std::lock_guard lock(mutex);
        return fmt::format(R"({{"data": {{"blueprint": {{"version": "7", "HASH": "{0}", "url": "{1}"}}}}}})", hash,
                           url.empty() ? server.url("/tables.zip") : url);
    }

    std::string Fruit() { return app.Get<FruitBlueprint>()->GetDataById(1).Text; }
    // Reads through the current scope's user data service, so a start must have come first.
    std::string SavedHash() { return app.Get<IHandleUserDataServices>()->Load<BlueprintInfoData>()->Hash; }
    // The cache file is named after the version, so a newer archive of version 7 replaces the old
    // one under the same name.
    std::filesystem::path Cache() const { return app.data() / "Blueprints_v7.zip"; }

    testing::BlueprintApp app;
    engine::testing::TestServer server;
    engine::LogCapture logs;
    std::mutex mutex;
    std::string zipBytes;
    std::string hash;
    std::string url;
    // Atomic, as is the counter below, because server threads use both while the test thread sets
    // or reads them.
    std::atomic<bool> zipMissing = false;
    std::atomic<int> downloads = 0;
};

TEST_F(BlueprintArchiveTest, AGoodArchiveIsDownloadedCachedAndUsedUntilItChanges) {
    app.Load(app.Start<Tables>());
    EXPECT_EQ(Fruit(), "cherry") << "the entry is keyed by its file name without folders";
    EXPECT_EQ(app.Get<NutBlueprint>()->GetDataById(1).Text, "walnut") << "a table that asks for the built-in text";
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(std::filesystem::exists(Cache()));
    EXPECT_EQ(SavedHash(), hash);
    EXPECT_TRUE(app.store->hasKey("LD-BlueprintInfoData")) << "the info is written at once";
    ASSERT_FALSE(app.recorder->loadPercents.empty());
    EXPECT_EQ(app.recorder->loadPercents.front(), 0.0f);
    EXPECT_EQ(app.recorder->loadPercents.back(), 1.0f);
    EXPECT_EQ(app.recorder->succeeded, 1);

    // The next start with the same answer uses the cache.
    app.Load(app.Start<Tables>());
    EXPECT_EQ(Fruit(), "cherry");
    EXPECT_EQ(downloads, 1);
    // Each start creates a new recorder, so an empty list means that this run reported no download
    // progress.
    EXPECT_TRUE(app.recorder->loadPercents.empty());

    // A newer archive replaces the cache.
    Publish({{"Fruit.csv", "Id,Text\n1,plum\n"}});
    // The published hash no longer equals the saved one, which makes this start download again
    // although the version is still 7.
    app.Load(app.Start<Tables>());
    EXPECT_EQ(Fruit(), "plum");
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(SavedHash(), hash);
    EXPECT_EQ(MD5Utils::GetMD5HashFromFile(Cache().string()), hash);
}

TEST_F(BlueprintArchiveTest, WithoutNetworkTheCachedArchiveOfTheSavedInfoIsUsed) {
    app.Load(app.Start<Tables>());
    // The info request now fails. The info saved by the first run still leads to the cached
    // archive, so the text stays "cherry" instead of falling back to "apple".
    server.stop();
    app.Load(app.Start<Tables>());
    EXPECT_EQ(Fruit(), "cherry");
    EXPECT_EQ(downloads, 1);
}

// The table text in UTF-16 with its byte-order mark, in either byte order (ASCII text only).
std::string Utf16(std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        // The letter I (0x49) becomes 00 49 in big-endian and 49 00 in little-endian order. The
        // braces build a string of exactly two characters, so the zero byte is kept, where a C
        // string would end at it.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST_F(BlueprintArchiveTest, ATableWithAUtf16ByteOrderMarkIsReadInThatEncoding) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        // The two byte orders give different archives and so different hashes; the second pass
        // must replace the cache left by the first.
        Publish({{"Fruit.csv", Utf16("Id,Text\r\n1,cherry\r\n", bigEndian)}});
        app.Load(app.Start<Tables>());
        EXPECT_EQ(Fruit(), "cherry");
        EXPECT_EQ(SavedHash(), hash);
    }
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

// One value for each way a start can fail to use the archive. A new value needs a case in Break
// and in Reason, and a place in the parameter list of the suite.
enum class Fault {
    WrongHash,
    LowerCaseHash,
    CorruptZip,
    HostileEntry,
    DuplicateEntry,
    LinkEntry,
    LinkFolderEntry,
    BrokenUtf16,
    NotFound,
    NotHttp,
    Unreachable
};

class BlueprintArchiveFaultTest : public BlueprintArchiveTest, public ::testing::WithParamInterface<Fault> {
protected:
    // Runs after SetUp has published a good archive and before the start, so each case changes
    // only what it wants to break.
    void Break(Fault fault) {
        switch (fault) {
        case Fault::WrongHash:
            Publish({{"Fruit.csv", "Id,Text\n1,cherry\n"}});
            // Must follow Publish, which would overwrite it with the true hash.
            hash = "0123456789ABCDEF0123456789ABCDEF";
            break;
        case Fault::LowerCaseHash:
            // The archive stays good and only the case of the hash's letters changes; the
            // comparison is exact, so it is refused. The cast to unsigned char is needed because
            // tolower is undefined for negative values.
            for (auto& c : hash) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            break;
        case Fault::CorruptZip:
            // PublishBytes also serves the true hash of these bytes, so they pass the hash check
            // and fail only when opened as a zip.
            PublishBytes("PK\x03\x04 this is not a zip archive at all");
            break;
        case Fault::HostileEntry:
            // Used as a path, this name would lead to the folder above the one it is unpacked in.
            Publish({{"../Fruit.csv", "Id,Text\n1,cherry\n"}});
            break;
        case Fault::DuplicateEntry:
            // Without their folders both entries have the key Fruit.csv, and nothing says which
            // text should win.
            Publish({{"a/Fruit.csv", "Id,Text\n1,cherry\n"}, {"b/Fruit.csv", "Id,Text\n1,plum\n"}});
            break;
        case Fault::LinkEntry:
            // The last flag makes the entry a symbolic link, and its text is then the target.
            Publish({{"Fruit.csv", "/etc/passwd", false, true}});
            break;
        case Fault::LinkFolderEntry:
            // The link is a folder entry and no table at all, yet it spoils the whole archive,
            // including the good Fruit.csv beside it.
            Publish({{"tables/", "", false, true}, {"Fruit.csv", "Id,Text\n1,cherry\n"}});
            break;
        case Fault::BrokenUtf16:
            // In little-endian order these two bytes are 0xD83C, the first half of a surrogate
            // pair, and the text ends there. Archive and hash are good, so the failure comes from
            // decoding the table.
            Publish({{"Fruit.csv", Utf16("Id,Text\n1,cherry\n", false) + "\x3C\xD8"}});
            break;
        case Fault::NotFound:
            zipMissing = true;
            break;
        case Fault::NotHttp:
            // The file exists and has the announced hash, so the scheme of the address is the only
            // ground for refusing it.
            url = "file://" + (app.folder.path() / "published.zip").string();
            break;
        case Fault::Unreachable:
            // Only the info address changes. Each test has its own data folder and store, so no
            // info from an earlier run can stand in.
            Configure("http://127.0.0.1:1/blueprints/{0}/info");
            break;
        }
    }
};

// What the log names as the cause of each fault.
std::string Reason(Fault fault) {
    switch (fault) {
    case Fault::WrongHash:
    case Fault::LowerCaseHash:
        return "has the hash";
    case Fault::CorruptZip:
        return "cannot be opened";
    case Fault::HostileEntry:
        return "unsafe entry name '../Fruit.csv'";
    case Fault::DuplicateEntry:
        return "holds Fruit.csv twice";
    case Fault::LinkEntry:
        return "unsafe entry 'Fruit.csv', a symbolic link";
    case Fault::LinkFolderEntry:
        return "unsafe entry 'tables/', a symbolic link";
    case Fault::BrokenUtf16:
        return "high surrogate without its low one";
    case Fault::NotFound:
        return "status 404";
    case Fault::NotHttp:
        return "is not an http or https address";
    // The info request failed and nothing was saved before, so the loader is left with an empty
    // download address, shown as '' in the message.
    case Fault::Unreachable:
        return "The blueprint download address '' is not an http or https address";
    }
    return {};
}

TEST_P(BlueprintArchiveFaultTest, TheBuiltInTablesAreUsedAndTheFailureIsLogged) {
    Break(GetParam());
    app.Load(app.Start<Tables>());

    EXPECT_EQ(Fruit(), "apple");
    EXPECT_EQ(app.recorder->succeeded, 1) << "the built-in tables are loaded";
    ASSERT_FALSE(app.recorder->readThreads.empty());
    // Load runs the continuations on this thread, so the first report must come from here and not
    // from a worker.
    EXPECT_EQ(app.recorder->readThreads.front(), std::this_thread::get_id()) << "the first read report";
    EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "[BlueprintReader] The blueprint archive cannot be used"));
    EXPECT_TRUE(logs.contains(engine::LogLevel::Exception, Reason(GetParam()))) << Reason(GetParam());
    // Saved info would let the next start take the failed archive for the current one.
    EXPECT_FALSE(app.store->hasKey("LD-BlueprintInfoData")) << "a failed archive is never recorded as current";
    // A partial download must not be left behind under its temporary name.
    EXPECT_FALSE(std::filesystem::exists(Cache().string() + ".download"));
    // The data folder lies directly inside this one, so a "../Fruit.csv" written relative to it
    // would appear at this level. The iterator does not descend, so the built-in Fruit.csv further
    // down is not seen.
    for (const auto& file : std::filesystem::directory_iterator(app.folder.path())) {
        EXPECT_NE(file.path().filename(), "Fruit.csv") << "nothing is written outside the data folder";
    }
    // Checked for these two faults because the hash is what refuses them. A corrupt zip, for
    // example, matches its hash, and the test makes no claim about its cache file.
    if (GetParam() == Fault::WrongHash || GetParam() == Fault::LowerCaseHash) {
        EXPECT_FALSE(std::filesystem::exists(Cache())) << "an archive with another hash is never cached";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BlueprintArchiveFaultTest,
                         ::testing::Values(Fault::WrongHash, Fault::LowerCaseHash, Fault::CorruptZip,
                                           Fault::HostileEntry, Fault::DuplicateEntry, Fault::LinkEntry,
                                           Fault::LinkFolderEntry, Fault::BrokenUtf16, Fault::NotFound, Fault::NotHttp,
                                           Fault::Unreachable));

// A server that sends the archive a byte at a time cannot hold the start-up past its download budget.
TEST_F(BlueprintArchiveTest, ASlowDownloadGivesWayToTheBuiltInTablesWithinTheStartUpBudget) {
    std::atomic<bool> finished = false;
    server.server.Get("/slow.zip", [&finished](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/zip", [&finished](size_t, httplib::DataSink& sink) {
            // Left alone, this sends for about 30 s, 300 bytes at 100 ms each, far beyond the 1 s
            // budget. The flag and the writable check end it early once the client has given up.
            for (int i = 0; i < 300 && !finished && sink.is_writable(); ++i) {
                if (!sink.write("P", 1)) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            sink.done();
            return true;
        });
    });
    // Makes the info answer point to the slow route instead of the good archive.
    url = server.url("/slow.zip");
    app.Write("GameConfigs/BlueprintConfig.json",
              R"({"currentBlueprintVersion": "7", "isResourceMode": false, "startupDownloadSeconds": 1, )"
              R"("fetchBlueprintUri": ")" +
                  server.url("/blueprints/{0}/info") + "\"}");
    const auto started = std::chrono::steady_clock::now();
    app.Load(app.Start<Tables>());
    // Releases the handler, which could otherwise keep a server thread busy after the test has its
    // answer.
    finished = true;
    // Ten seconds leave room for a slow machine and are still well below the 30 s of the full
    // transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(Fruit(), "apple");
    EXPECT_TRUE(logs.contains(engine::LogLevel::Exception, "The blueprint download from"));
    EXPECT_FALSE(app.store->hasKey("LD-BlueprintInfoData"));
}

TEST(FetchBlueprintInfo, ReadsDataBlueprintInAnyLetterCase) {
    auto info = FetchBlueprintInfo::ParseBlueprintInfo(
        R"({"Data": {"BluePrint": {"VERSION": "2", "hash": "AB", "Url": "https://x/a.zip", "other": 1}}})");
    EXPECT_EQ(info.Version, "2");
    EXPECT_EQ(info.Hash, "AB");
    EXPECT_EQ(info.Url, "https://x/a.zip");
    // Each body fails differently: no object, no blueprint, a null blueprint, text that is not
    // JSON, and a number where the hash should be text. The exception type is left open.
    for (const char* body : {"null", R"({"data": {}})", R"({"data": {"blueprint": null}})", "not json",
                             R"({"data": {"blueprint": {"Hash": 5}}})"}) {
        EXPECT_ANY_THROW(FetchBlueprintInfo::ParseBlueprintInfo(body)) << body;
    }
    // Refused before the parser sees it, though well formed.
    const std::string deep =
        R"({"data": {"blueprint": {"Url": "a", "x": )" + std::string(30000, '[') + std::string(30000, ']') + "}}}";
    // A parser that recurses once per level could exhaust the stack on 30,000 nested arrays, so
    // depth has to be checked first. The message is compared because other failures could also
    // throw a runtime_error.
    try {
        FetchBlueprintInfo::ParseBlueprintInfo(deep);
        ADD_FAILURE() << "a deep answer was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("deeper than 64 levels"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace framework
