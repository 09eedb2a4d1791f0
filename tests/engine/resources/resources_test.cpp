/*
 * Tests how a resource name becomes file contents and how the resources folder is located. Names
 * are checked against leaving the root, then matched with or without an extension, and the
 * contents come back as text or as raw bytes. A fixture writes real files under a temporary root,
 * while the root search is tested apart with paths passed in as arguments.
 */
#include "engine/prefs/data_folder.h"
#include "engine/resources/resources.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void put(const std::string& relative, const std::string& text) {
        const auto path = folder.path() / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Must come before the resources member, whose root path is built from it.
    TemporaryFolder folder;
    Resources resources{folder.path() / "resources"};
};

TEST_F(ResourcesTest, NameWithoutExtensionFindsFilesInTheDocumentedOrder) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;
    };
    // Each row drops the previous winner, which leaves the next name in the order to be found. The
    // bare name without an extension comes last.
    const std::vector<Case> cases = {
        {{"T.json", "T.csv", "T.txt", "T.bytes", "T"}, "T.json"},
        {{"T.csv", "T.txt", "T.bytes", "T"}, "T.csv"},
        {{"T.txt", "T.bytes", "T"}, "T.txt"},
        {{"T.bytes", "T"}, "T.bytes"},
        {{"T"}, "T"},
    };
    for (const auto& c : cases) {
        // Files of the previous row would otherwise still win. Each file contains its own name, so
        // the loaded text tells which one was picked.
        std::filesystem::remove_all(folder.path() / "resources");
        for (const auto& name : c.files) {
            put("Sub/" + name, name);
        }
        EXPECT_EQ(resources.loadText("Sub/T"), c.expected);
    }
}

TEST_F(ResourcesTest, FindsAFullFileNameToo) {
    put("BlueprintData/FoodData.csv", "Id\n1\n");
    EXPECT_EQ(resources.loadText("BlueprintData/FoodData"), "Id\n1\n");
    EXPECT_EQ(resources.loadText("BlueprintData/FoodData.csv"), "Id\n1\n");
}

TEST_F(ResourcesTest, MissingResourcesAndFoldersGiveNothing) {
    std::filesystem::create_directories(folder.path() / "resources" / "Folder");
    put("Other.json", "{}");
    // A directory is not a resource even when its name matches, and a wrong name gives an empty
    // result instead of an exception.
    for (const char* path : {"Missing", "Folder", "Other.json.csv", "other"}) {
        EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
        EXPECT_EQ(resources.loadBytes(path), std::nullopt) << path;
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    put("inside.txt", "in");
    // This file really exists one level above the root, so "../outside" would find it if the path
    // were not refused.
    std::ofstream(folder.path() / "outside.txt") << "secret";
    // Drive letters, backslashes and the empty path are refused as well, whatever the platform's
    // own path rules are.
    const char* hostile[] = {"../outside",   "Sub/../../outside", "..",         "/etc/passwd",
                             "C:/Windows/x", "..\\outside",       "Sub\\..\\x", ""};
    for (const char* path : hostile) {
        EXPECT_FALSE(Resources::isSafePath(path)) << path;
        EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
    }
    // Only a path part that is exactly two dots climbs. Longer names that merely contain or begin
    // with dots are ordinary, and a single dot stays in place.
    for (const char* path : {"inside", "./inside", "a..b/c", "...", "Sub/..x"}) {
        EXPECT_TRUE(Resources::isSafePath(path)) << path;
    }
    EXPECT_EQ(resources.loadText("./inside"), "in");
}

TEST_F(ResourcesTest, TextDropsAByteOrderMarkBytesKeepEverything) {
    put("Bom.csv", "\xEF\xBB\xBFId,Name\n");
    EXPECT_EQ(resources.loadText("Bom"), "Id,Name\n");
    const auto bytes = resources.loadBytes("Bom");
    ASSERT_TRUE(bytes);
    // The mark takes 3 bytes and the text 8, so the raw size is 11.
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_EQ((*bytes)[0], 0xEF);
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    put("Bin.bytes", std::string("\0\1\2", 3));
    EXPECT_EQ(resources.loadBytes("Bin"), (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST(ResourcesRoot, EnvironmentThenExecutableFoldersThenSourceTree) {
    TemporaryFolder folder;
    const auto exe = folder.path() / "build" / "bin" / "game";
    std::filesystem::create_directories(exe.parent_path());
    const auto source = folder.path() / "src";

    // A given path is returned as it is, even though this test never creates it.
    EXPECT_EQ(findResourcesRoot("/custom", exe, source), std::filesystem::path("/custom"));
    // No resources folder exists yet, so the source tree is the last resort and is returned
    // without having to exist.
    EXPECT_EQ(findResourcesRoot("", exe, source), source / "resources");

    // Two levels above the executable's folder, which shows that the search climbs through the
    // parents.
    std::filesystem::create_directories(folder.path() / "resources");
    EXPECT_EQ(findResourcesRoot("", exe, source), folder.path() / "resources");

    // Both folders exist now, and the one next to the executable wins over the one further up.
    std::filesystem::create_directories(folder.path() / "build" / "bin" / "resources");
    EXPECT_EQ(findResourcesRoot("", exe, source), folder.path() / "build" / "bin" / "resources");
}

} // namespace
} // namespace engine
