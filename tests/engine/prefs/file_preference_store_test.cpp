/*
 * Exercises the file-backed preference store against real files in a temporary folder: round
 * trips, failed saves, damaged input and leftovers of interrupted saves. Most checks follow one
 * path: a store sets values and saves, then a second store opened on the same path shows what
 * really reached the disk. A file system subclass makes one chosen step of the save fail, and
 * captured log messages show whether the store reported the trouble.
 */
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preference_store.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened also yields an
// empty string, so callers that care about existence must check it separately.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting lets callers compare against a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

enum class FailingStep { Write, Sync, Rename };

// Fails one step of the atomic write; a failed write first puts half of the bytes on disk.
class FailingFileSystem : public FileSystem {
public:
    explicit FailingFileSystem(FailingStep step) : step_(step) {}

    bool rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override {
        if (step_ == FailingStep::Rename) {
            error = "simulated rename failure";
            return false;
        }
        // The steps that are not chosen run for real, so the failure meets the state that a
        // genuine save would have reached by then.
        return FileSystem::rename(from, to, error);
    }

protected:
    bool writeAll(int fd, std::string_view data, std::string& error) override {
        if (step_ == FailingStep::Write) {
            // Writing 100 bytes would leave 50 in the file. The result of this call is ignored and
            // its error text replaced, because the step has to fail either way.
            FileSystem::writeAll(fd, data.substr(0, data.size() / 2), error);
            error = "simulated disk full";
            return false;
        }
        return FileSystem::writeAll(fd, data, error);
    }
    bool syncFile(int fd, std::string& error) override {
        if (step_ == FailingStep::Sync) {
            error = "simulated fsync failure";
            return false;
        }
        return FileSystem::syncFile(fd, error);
    }

private:
    FailingStep step_;
};

// The folder must be declared before the file path, which is built from it during initialisation.
// Each test gets its own fixture object, and with it a new empty folder and log capture.
class FilePreferenceStoreTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "prefs.json";
    LogCapture log;
};

TEST_F(FilePreferenceStoreTest, StringsAndIntsSurviveASaveAndReload) {
    // Covers text that a JSON writer has to escape or pass through unchanged, in keys as well as
    // values. The text with a NUL needs its explicit length of 3, since construction from a plain
    // literal would stop after the first letter.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"utf8", "rat\xC3\xB3n \xE5\x8A\xA0\xE8\xBD\xBD\xE4\xB8\xAD {0}% \xF0\x9F\x90\x80"},
        {"quotes", "\"double\" 'single' \\back\\slash"},
        {"newlines", "line one\nline two\r\n\ttabbed"},
        {"empty", ""},
        {"json-like", "{\"version\":2,\"values\":[]}"},
        {"nul", std::string("a\0b", 3)},
        {"key with \"quotes\" and \xC3\xA9", "value"},
    };
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"zero", 0},
        {"minus-one", -1},
    };
    {
        FilePreferenceStore store(file);
        for (const auto& [key, value] : strings) {
            store.setString(key, value);
        }
        for (const auto& [key, value] : ints) {
            store.setInt(key, value);
        }
        // Saving is explicit. The block then ends the first store, so the checks below can only be
        // answered from the file.
        ASSERT_TRUE(store.save());
    }
    FilePreferenceStore reloaded(file);
    for (const auto& [key, value] : strings) {
        EXPECT_TRUE(reloaded.hasKey(key)) << key;
        EXPECT_EQ(reloaded.getString(key, "missing"), value) << key;
    }
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(reloaded.getInt(key, 12345), value) << key;
        // Reading a number as text gives the fallback, which shows that the type of a value
        // survives the reload and not just its digits.
        EXPECT_EQ(reloaded.getString(key, "not text"), "not text") << key;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(FilePreferenceStoreTest, DeletionsReachTheFileOnlyWhenSaved) {
    {
        FilePreferenceStore store(file);
        store.setInt("kept", 1);
        store.setInt("dropped", 2);
        ASSERT_TRUE(store.save());
        // These two changes come after the last save and are lost with the store, because
        // destroying it does not write. The file still holds both original keys.
        store.deleteKey("dropped");
        store.setInt("unsaved", 3);
    }
    FilePreferenceStore reloaded(file);
    EXPECT_TRUE(reloaded.hasKey("dropped"));
    EXPECT_FALSE(reloaded.hasKey("unsaved"));
    reloaded.deleteKey("dropped");
    ASSERT_TRUE(reloaded.save());
    // A temporary store reads the file anew, so this checks the disk and not the memory of the
    // store that saved.
    EXPECT_FALSE(FilePreferenceStore(file).hasKey("dropped"));
    EXPECT_EQ(FilePreferenceStore(file).getInt("kept"), 1);
    reloaded.deleteAll();
    ASSERT_TRUE(reloaded.save());
    EXPECT_FALSE(FilePreferenceStore(file).hasKey("kept"));
}

TEST_F(FilePreferenceStoreTest, MissingFileStartsEmptyAndSaveCreatesItsFolder) {
    // Neither a nor b exists yet. Opening must treat that as an ordinary empty start without
    // logging an error, and saving must create both levels.
    const auto nested = folder.path() / "a" / "b" / "prefs.json";
    FilePreferenceStore store(nested);
    EXPECT_FALSE(store.hasKey("anything"));
    store.setString("k", "v");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(FilePreferenceStore(nested).getString("k"), "v");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(FilePreferenceStoreTest, FailedWriteKeepsThePreviousFileReadable) {
    // All three failures happen before the new file replaces the old one, so the outcome must be
    // the same: the save reports false, the old bytes stay and no temporary file remains.
    for (auto step : {FailingStep::Write, FailingStep::Sync, FailingStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        {
            FilePreferenceStore good(file);
            good.setString("coins", "old");
            ASSERT_TRUE(good.save());
        }
        const std::string before = readText(file);
        // Cleared on each pass so that the message expected below cannot be one left by the
        // previous step.
        log.clear();

        FailingFileSystem failing(step);
        FilePreferenceStore store(file, failing);
        // Much longer than the old value, so even a half-written replacement would differ clearly
        // from the bytes remembered above.
        store.setString("coins", std::string(10000, 'n'));
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(log.contains(LogLevel::Error, "Preferences not saved"));

        EXPECT_EQ(readText(file), before);
        EXPECT_EQ(FilePreferenceStore(file).getString("coins"), "old");
        EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"prefs.json"}) << "temporary file left";
    }
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The large numbers are chosen for how they would wrap or truncate. 2147483648 is one above
    // the 32-bit maximum and -2147483649 one below the minimum. 4294967297 is 2^32 + 1 and would
    // wrap to 1, while 18446744073709551615 would become -1. As a version, 18446744073709551617 is
    // 2^64 + 1 and would wrap to 1, and 1.9 would truncate to 1.
    const std::vector<std::string> bad = {
        "",
        "{ not json",
        "[]",
        "{\"version\":1}",
        "{\"version\":2,\"values\":{}}",
        "{\"version\":1,\"values\":[]}",
        "{\"version\":1,\"values\":{\"k\":1.5}}",
        "{\"version\":1,\"values\":{\"k\":true}}",
        "{\"version\":1,\"values\":{\"k\":null}}",
        "{\"version\":1,\"values\":{\"k\":2147483648}}",
        "{\"version\":1,\"values\":{\"k\":-2147483649}}",
        "{\"version\":1,\"values\":{\"ok\":\"x\",\"k\":{\"nested\":1}}}",
        // Out of range: no value may wrap into the 32-bit range.
        "{\"version\":1,\"values\":{\"k\":18446744073709551615}}",
        "{\"version\":1,\"values\":{\"k\":4294967297}}",
        "{\"version\":1,\"values\":{\"k\":-9223372036854775809}}",
        "{\"version\":1,\"values\":{\"k\":1e3}}",
        // Only the whole number 1 is a version.
        "{\"version\":1e20,\"values\":{}}",
        "{\"version\":1.9,\"values\":{}}",
        "{\"version\":1.0,\"values\":{}}",
        "{\"version\":true,\"values\":{}}",
        "{\"version\":\"1\",\"values\":{}}",
        "{\"version\":18446744073709551617,\"values\":{}}",
        "{\"values\":{}}",
        // Nested far deeper than any store: refused before the JSON library recurses into it.
        "{\"version\":1,\"values\":{\"k\":" + std::string(30000, '[') + std::string(30000, ']') + "}}",
        std::string(30000, '[') + std::string(30000, ']'),
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        // A side file from the previous pass would make the store pick a numbered name instead,
        // and the checks below look for the plain one.
        std::filesystem::remove(folder.path() / "prefs.json.corrupt");
        writeText(file, text);
        log.clear();

        FilePreferenceStore store(file);
        // One input holds a good value under this key next to a bad one. The whole file is
        // rejected, so the good value must not be loaded either.
        EXPECT_FALSE(store.hasKey("ok"));
        EXPECT_FALSE(store.hasKey("k"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "prefs.json.corrupt"));
        EXPECT_EQ(readText(folder.path() / "prefs.json.corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(file));

        // Once the bad file is out of the way the store works normally, and saving must leave the
        // side file untouched.
        store.setInt("fresh", 7);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(readText(folder.path() / "prefs.json.corrupt"), text);
        std::filesystem::remove(file);
    }
}

TEST_F(FilePreferenceStoreTest, OpeningRemovesTemporaryFilesThatAKilledSaveLeftBehind) {
    {
        FilePreferenceStore store(file);
        store.setString("k", "kept");
        ASSERT_TRUE(store.save());
    }
    // Temporary names end in six characters after the dash. Both files here fit, one cut off in
    // the middle of its JSON and one empty, and both must go whatever they contain.
    writeText(folder.path() / "prefs.json.tmp-a1B2c3", "{\"version\":1,\"val");
    writeText(folder.path() / "prefs.json.tmp-zzzzzz", "");
    // Not temporaries of this store: another file's, another pattern, and a folder of the pattern.
    writeText(folder.path() / "other.json.tmp-a1B2c3", "x");
    writeText(folder.path() / "prefs.json.tmp-short", "x");
    // This name does have six characters after the dash, so only its being a directory keeps it
    // from removal; the ending "short" has five.
    std::filesystem::create_directory(folder.path() / "prefs.json.tmp-folder");

    FilePreferenceStore store(file);
    EXPECT_EQ(store.getString("k"), "kept");
    EXPECT_EQ(folderNames(folder.path()), (std::vector<std::string>{"other.json.tmp-a1B2c3", "prefs.json",
                                                                    "prefs.json.tmp-folder", "prefs.json.tmp-short"}));
    // Cleaning up is reported as a warning that names the file, not as an error, since the saved
    // preferences are intact.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "prefs.json.tmp-a1B2c3"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(FilePreferenceStoreTest, AnEarlierSideFileIsNeverReplaced) {
    // Each opening moves the current bad file aside. The first takes the plain name and the second
    // finds it occupied, so numbering starts at 2.
    writeText(file, "first broken");
    { FilePreferenceStore store(file); }
    writeText(file, "second broken");
    { FilePreferenceStore store(file); }
    EXPECT_EQ(readText(folder.path() / "prefs.json.corrupt"), "first broken");
    EXPECT_EQ(readText(folder.path() / "prefs.json.corrupt-2"), "second broken");
}

TEST_F(FilePreferenceStoreTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    writeText(file, "broken but precious");
    // Moving a bad file aside goes through the same rename as a save, so this failure leaves the
    // file in place. The store then has to refuse to save, as it holds none of the old content.
    FailingFileSystem noRename(FailingStep::Rename);
    FilePreferenceStore store(file, noRename);
    EXPECT_TRUE(log.contains(LogLevel::Error, "will not write over it"));
    store.setInt("k", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(readText(file), "broken but precious");
}

TEST_F(FilePreferenceStoreTest, TextThatIsNotUtf8FailsTheSaveCleanly) {
    {
        FilePreferenceStore store(file);
        store.setString("k", "good");
        ASSERT_TRUE(store.save());
    }
    FilePreferenceStore store(file);
    // The bytes FF and FE never occur in UTF-8. The setter accepts them and the problem shows up
    // at the save, which must report false and keep the earlier file.
    store.setString("k", "\xFF\xFE broken");
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Preferences not saved"));
    EXPECT_EQ(FilePreferenceStore(file).getString("k"), "good");
}

} // namespace
} // namespace engine
