/*
 * Puts ZipReader through archives that the tests build inside a temporary folder owned by the
 * fixture. A reader first opens a path or a block of bytes; listing, reading and extracting then
 * work on whatever was opened, and a failure leaves its text in error(). Extraction is held to all
 * or nothing: after a refusal the tests look at the disk as well as at the return value, since a
 * partly written target is also a failure. Sizes and entry counts are checked at opening, names
 * and links at extraction.
 */
#include "engine/prefs/data_folder.h"
#include "engine/support/zip_builder.h"
#include "engine/zip/zip_reader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <zip.h>

namespace engine {
namespace {

using Item = testing::ZipItem;

// Leaves the archive on disk at path and also returns its bytes, so a test can open it from memory
// or damage a copy and write it back.
std::string buildArchive(const std::filesystem::path& path, const std::vector<Item>& items) {
    return testing::buildZip(path, items);
}

// Binary mode keeps line ends as they were written. A file that cannot be opened gives an empty
// string, so comparing with real text fails without a separate existence check.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lists folders as well as files, relative to folder. Directory iteration has no fixed order, so
// the names are sorted before they can be compared with an expected list.
std::vector<std::string> treeNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ZipReaderTest : public ::testing::Test {
protected:
    // Must stay above archive, whose initialiser calls folder.path(); members are initialised in
    // the order they are declared.
    TemporaryFolder folder;
    std::filesystem::path archive = folder.path() / "tables.zip";
};

TEST_F(ZipReaderTest, ListsAndReadsEntriesFromFileAndMemory) {
    const std::string big(100000, 'x');
    const auto bytes = buildArchive(
        archive,
        {{"tables/", ""}, {"tables/FoodData.csv", "Id,Name\n1,Cheese\n"}, {"big.txt", big}, {"empty.txt", ""}});
    for (bool fromMemory : {false, true}) {
        ZipReader zip;
        ASSERT_TRUE(fromMemory ? zip.openBytes(bytes) : zip.open(archive)) << zip.error();
        ASSERT_EQ(zip.entries().size(), 4u);
        EXPECT_TRUE(zip.entries()[0].isFolder());
        EXPECT_EQ(zip.entries()[1].name, "tables/FoodData.csv");
        // The listed size is the unpacked length, 100000, whatever space the entry takes in the
        // archive.
        EXPECT_EQ(zip.entries()[2].size, big.size());
        EXPECT_EQ(zip.read("tables/FoodData.csv"), "Id,Name\n1,Cheese\n");
        EXPECT_EQ(zip.read("big.txt"), big);
        EXPECT_EQ(zip.read("empty.txt"), "");
        // An unknown name gives no value at all, so callers can tell it from an entry that was
        // found.
        EXPECT_EQ(zip.read("missing.csv"), std::nullopt);
        EXPECT_NE(zip.error(), "");
    }
}

TEST_F(ZipReaderTest, ExtractsEveryEntryIntoTheFolder) {
    // No entry exists for sub/deep itself, so extraction has to create it from the file's path.
    // The leading "./" is dropped, and c.txt lands directly in the target.
    buildArchive(archive, {{"a.csv", "A"}, {"sub/", ""}, {"sub/deep/b.csv", "B"}, {"./c.txt", "C"}});
    ZipReader zip;
    ASSERT_TRUE(zip.open(archive));
    const auto target = folder.path() / "out";
    std::filesystem::create_directories(target);
    // Extraction merges into an existing folder: a file with an entry's name is replaced, and
    // files the archive does not mention stay.
    std::ofstream(target / "a.csv") << "old";
    std::ofstream(target / "unrelated.txt") << "kept";
    ASSERT_TRUE(zip.extractAll(target)) << zip.error();
    EXPECT_EQ(readText(target / "a.csv"), "A");
    EXPECT_EQ(readText(target / "sub" / "deep" / "b.csv"), "B");
    EXPECT_EQ(readText(target / "c.txt"), "C");
    EXPECT_EQ(readText(target / "unrelated.txt"), "kept");
    ASSERT_TRUE(zip.extractAll(folder.path() / "fresh/"));
    EXPECT_EQ(readText(folder.path() / "fresh" / "a.csv"), "A");
    // The 3 stands for tables.zip, out and fresh themselves. With 6 names under out and 5 under
    // fresh the whole tree has 14, so a leftover working folder would raise the left side only.
    EXPECT_EQ(treeNames(folder.path()).size(), treeNames(target).size() + treeNames(folder.path() / "fresh").size() + 3)
        << "a temporary folder was left behind";
}

TEST_F(ZipReaderTest, HostileEntryNamesFailTheWholeExtraction) {
    // Covers parent steps, absolute paths, drive letters and backslashes. In "a/../../evil.txt"
    // the first ".." only undoes "a" and the second one leaves the target.
    const char* hostile[] = {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "C:/evil.txt",
                             "C:evil.txt",  "..\\evil.txt",     "a\\..\\b",      ".."};
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ZipReader::isSafeEntryName(name));
        // The harmless entry comes first, so a reader that checked names while writing would
        // already have left good.csv behind.
        buildArchive(archive, {{"good.csv", "fine"}, {name, "payload"}});
        ZipReader zip;
        ASSERT_TRUE(zip.open(archive)) << zip.error();
        // Neither work nor out exists yet, so checking for work afterwards also shows that no
        // parent folder was created before the refusal.
        const auto target = folder.path() / "work" / "out";
        EXPECT_FALSE(zip.extractAll(target));
        EXPECT_NE(zip.error().find("would leave the target folder"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "work")) << "something was written";
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "evil.txt"));
    }
    // Dots count only when ".." is a whole path component, so "a..b" and "..." are ordinary names.
    for (const char* name : {"a.csv", "a/b.csv", "./a", "a..b", "...", "dir/"}) {
        EXPECT_TRUE(ZipReader::isSafeEntryName(name)) << name;
    }
}

TEST_F(ZipReaderTest, LinkEntriesAreReportedAndFailTheWholeExtraction) {
    // The fourth field makes an item a link. In the second archive the link is followed by a file
    // beneath it, which would be written wherever the link leads.
    const std::vector<std::vector<Item>> archives = {
        {{"good.csv", "fine"}, {"link.csv", "/etc/passwd", false, true}},
        {{"good.csv", "fine"}, {"dir/", "", false, true}, {"dir/evil.txt", "payload"}},
    };
    for (const auto& items : archives) {
        SCOPED_TRACE(items[1].name);
        buildArchive(archive, items);
        ZipReader zip;
        // Links do not stop an archive from opening; they are listed with isLink() set, and only
        // extraction refuses them.
        ASSERT_TRUE(zip.open(archive)) << zip.error();
        EXPECT_FALSE(zip.entries()[0].isLink());
        EXPECT_TRUE(zip.entries()[1].isLink());
        const auto target = folder.path() / "work" / "out";
        EXPECT_FALSE(zip.extractAll(target));
        EXPECT_NE(zip.error().find("is a symbolic link"), std::string::npos) << zip.error();
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "work")) << "something was written";
    }
}

TEST_F(ZipReaderTest, ExtractionNeverWritesThroughALinkAlreadyInTheFolder) {
    const auto target = folder.path() / "out";
    const auto outside = folder.path() / "outside";
    std::filesystem::create_directories(target);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "untouched";
    // These links are in the target before extraction starts, so checking the archive's own
    // entries cannot reveal them; the folders on disk have to be examined too.
    std::filesystem::create_directory_symlink(outside, target / "link");
    std::filesystem::create_symlink(outside / "victim.txt", target / "victim.txt");

    // A folder entry through the link fails, before any file of the archive is moved in.
    buildArchive(archive, {{"a.csv", "A"}, {"link/evil.txt", "payload"}});
    ZipReader zip;
    ASSERT_TRUE(zip.open(archive));
    EXPECT_FALSE(zip.extractAll(target));
    EXPECT_NE(zip.error().find("not a folder of its own"), std::string::npos) << zip.error();
    EXPECT_FALSE(std::filesystem::exists(outside / "evil.txt")) << "written through the link";
    EXPECT_FALSE(std::filesystem::exists(target / "a.csv")) << "half of the archive was moved in";

    // A file entry named like a link replaces the link, never the file it points to.
    buildArchive(archive, {{"victim.txt", "replaced"}});
    // Opening again on the same reader replaces the earlier archive, and the failed extraction
    // before it has no effect on this one.
    ASSERT_TRUE(zip.open(archive));
    ASSERT_TRUE(zip.extractAll(target)) << zip.error();
    EXPECT_FALSE(std::filesystem::is_symlink(target / "victim.txt"));
    EXPECT_EQ(readText(target / "victim.txt"), "replaced");
    EXPECT_EQ(readText(outside / "victim.txt"), "untouched");
    EXPECT_TRUE(std::filesystem::is_symlink(target / "link"));
    EXPECT_EQ(treeNames(outside), std::vector<std::string>{"victim.txt"});
}

TEST_F(ZipReaderTest, LimitsOnEntriesAndUnpackedSizeAreEnforcedAtOpen) {
    // Four entries exceed a limit of 3 and fit a limit of 4, so the limit itself is still allowed.
    // A refused open leaves the entry list empty.
    buildArchive(archive, {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}});
    ZipReader fewEntries(ZipLimits{3, 1000});
    EXPECT_FALSE(fewEntries.open(archive));
    EXPECT_NE(fewEntries.error().find("more than the limit of 3"), std::string::npos);
    EXPECT_TRUE(fewEntries.entries().empty());
    EXPECT_TRUE(ZipReader(ZipLimits{4, 1000}).open(archive));

    // Highly compressible: small on disk, large unpacked.
    buildArchive(archive, {{"bomb-1", std::string(600, '0')}, {"bomb-2", std::string(600, '0')}});
    // Each entry unpacks to 600 bytes, below the limit of 1000, but together they need 1200. The
    // limit therefore applies to the sum, and a limit of exactly 1200 passes.
    ZipReader small(ZipLimits{10, 1000});
    EXPECT_FALSE(small.open(archive));
    EXPECT_NE(small.error().find("1000 bytes"), std::string::npos);
    EXPECT_TRUE(ZipReader(ZipLimits{10, 1200}).open(archive));
}

TEST_F(ZipReaderTest, CorruptArchivesAreFailuresNotCrashes) {
    const auto good = buildArchive(archive, {{"a.csv", "Id,Name\n1,Cheese\n2,Bread\n"}});
    // The last case cuts 22 bytes, the length of a zip's end-of-central-directory record without a
    // comment. The entry data is still there, but nothing points to its directory.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"empty", ""},
        {"text", "this is not a zip archive at all"},
        {"first half", good.substr(0, good.size() / 2)},
        {"no directory", good.substr(0, good.size() - 22)},
    };
    for (const auto& [what, bytes] : bad) {
        ZipReader zip;
        EXPECT_FALSE(zip.openBytes(bytes)) << what;
        EXPECT_NE(zip.error(), "") << what;
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the reader opens the path.
        std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(zip.open(archive)) << what;
        // Extracting after a failed open must fail too, without creating the target.
        EXPECT_FALSE(zip.extractAll(folder.path() / "out")) << what;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

TEST_F(ZipReaderTest, DamagedEntryDataFailsItsReadAndTheExtraction) {
    const std::string content = "Id,Name\n1,Cheese\n2,Bread\n";
    // The third field keeps this item's text unchanged inside the archive, which the search below
    // depends on.
    auto bytes = buildArchive(archive, {{"ok.csv", "fine"}, {"a.csv", content, true}});
    const auto at = bytes.find(content);
    ASSERT_NE(at, std::string::npos);
    // Turns the "N" of "Name" into "n". The length stays the same and the directory is untouched,
    // so opening still succeeds and the damage shows only when the entry's data is checked.
    bytes[at + 3] ^= 0x20;
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;

    ZipReader zip;
    ASSERT_TRUE(zip.open(archive)) << zip.error();
    EXPECT_EQ(zip.read("ok.csv"), "fine");
    EXPECT_EQ(zip.read("a.csv"), std::nullopt);
    EXPECT_NE(zip.error().find("a.csv"), std::string::npos);
    const auto target = folder.path() / "out";
    EXPECT_FALSE(zip.extractAll(target));
    EXPECT_FALSE(std::filesystem::exists(target));
    // The intact ok.csv must not survive either, and any working folder has to be gone after the
    // failure.
    EXPECT_EQ(treeNames(folder.path()), std::vector<std::string>{"tables.zip"});
}

} // namespace
} // namespace engine
