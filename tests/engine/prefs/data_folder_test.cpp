/*
 * Checks how the data folder is picked from its candidate sources, how the command-line option is
 * parsed, and how folders are made and removed. Choosing and parsing are first tested apart on
 * plain values, then joined in a test that runs from argv and an environment variable through
 * dataFolderSources to chooseDataFolder.
 */
#include "engine/prefs/data_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataFolder, FirstGivenSourceWins) {
    struct Case {
        DataFolderSources sources;
        std::string expected;
    };
    // Sources stand in order of priority. The first two are used as given, while the third and
    // fourth get a subfolder appended. A relative third value is skipped in favour of the fourth,
    // but a relative first value is accepted.
    const std::vector<Case> cases = {
        {{"/opt/cli", "/env", "/xdg", "/home/u"}, "/opt/cli"},
        {{"", "/env", "/xdg", "/home/u"}, "/env"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/ratrestaurant"},
        {{"", "", "relative/xdg", "/home/u"}, "/home/u/.local/share/ratrestaurant"},
        {{"", "", "", "/home/u"}, "/home/u/.local/share/ratrestaurant"},
        {{"relative/cli", "", "", ""}, "relative/cli"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseDataFolder(c.sources), std::filesystem::path(c.expected)) << c.expected;
    }
    EXPECT_THROW(chooseDataFolder({}), std::runtime_error);
}

TEST(DataFolder, ReadsTheOptionInBothSpellings) {
    using Args = std::vector<std::string_view>;
    struct Case {
        Args args;
        std::optional<std::string> expected;
    };
    // The name must match exactly up to its end or an equals sign, a trailing option without a
    // value counts as absent, and the last of several wins.
    const std::vector<Case> cases = {
        {{"--data-dir", "/a"}, "/a"},
        {{"--other", "--data-dir=/b c"}, "/b c"},
        {{"--data-dir"}, std::nullopt},
        {{"--data-directory=/x", "--data-dirx"}, std::nullopt},
        {{"--data-dir", "/first", "--data-dir", "/last"}, "/last"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dataDirOption(c.args), c.expected) << c.args.size();
    }
}

TEST(DataFolder, OptionBeatsEnvironment) {
    const char* argv[] = {"game", "--data-dir", "/from/option"};
    ::setenv("RR_DATA_DIR", "/from/env", 1);
    const auto sources = dataFolderSources(3, argv);
    ::unsetenv("RR_DATA_DIR");
    EXPECT_EQ(chooseDataFolder(sources), std::filesystem::path("/from/option"));
    EXPECT_EQ(sources.environment, "/from/env");
}

TEST(DataFolder, TemporaryFoldersAreDistinctAndRemoved) {
    std::filesystem::path kept;
    {
        TemporaryFolder a;
        TemporaryFolder b;
        EXPECT_NE(a.path(), b.path());
        ASSERT_TRUE(std::filesystem::is_directory(a.path()));
        ensureFolder(a.path() / "x" / "y");
        EXPECT_TRUE(std::filesystem::is_directory(a.path() / "x" / "y"));
        // Copied out because the folder object is gone after the block; the nested x/y shows that
        // removal is recursive.
        kept = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

} // namespace
} // namespace engine
