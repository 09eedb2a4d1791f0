/*
 * Checks UTF-8 decoding and text measurement in three settings: a fixed measurer whose results can
 * be worked out by hand, the real UI font, and font files that cannot be read. Text takes its size
 * from the current measurer, which ScopedTextMeasurer replaces for the length of a block, while
 * the font tests call their own measurer directly. The real-font tests skip themselves where the
 * font file is absent; the fallback tests do not need it.
 */
#include "engine/log/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/truetype_text_measurer.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/fixed_text_measurer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBadByte) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    // Bad input costs one replacement per byte, not per sequence: ED A0 80 gives three. In E5
    // followed by b, only E5 is replaced and b is decoded afresh. Those literals are split because
    // a and b are hex digits and would be absorbed into the escape.
    const Case cases[] = {
        {"ascii", "a{0}%", U"a{0}%"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes (CJK)", "\xE5\x8A\xA0", U"\u52A0"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "\x80"
         "a",
         {R, U'a'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut off at the end", "a\xE5\x8A", {U'a', R, R}},
        {"cut off by a new lead",
         "\xE5"
         "b",
         {R, U'b'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.name;
    }
}

TEST(TextMeasuring, MeasuresTheLongestLineAndCountsLines) {
    struct Case {
        const char* text;
        float glyphs; // of the longest line
        float lines;
    };
    // Empty text still takes one line, a final newline ends a line without opening another, and
    // the \r of a \r\n has no width. The Chinese case counts 8 code points, not its 14 bytes.
    const Case cases[] = {
        {"", 0, 1},        {"abc", 3, 1},  {"ab\nabcd\nc", 4, 3}, {"abc\n", 3, 1},
        {"a\r\nbc", 2, 2}, {"\n\n", 0, 2}, {"加载中 {0}%", 8, 1},
    };
    // 20 px text: 10 per glyph, 30 per line.
    ScopedTextMeasurer fixed(std::make_shared<enginetest::FixedTextMeasurer>(0.5f, 1.5f));
    Text text;
    text.fontSize = 20.0f;
    for (const auto& c : cases) {
        text.text = c.text;
        EXPECT_EQ(text.preferredSize(), (Vector2{c.glyphs * 10.0f, c.lines * 30.0f})) << c.text;
    }
}

TEST(TextMeasuring, AScopedMeasurerPutsThePreviousOneBack) {
    const auto before = textMeasurer();
    {
        ScopedTextMeasurer fixed(std::make_shared<enginetest::FixedTextMeasurer>(1.0f, 1.0f));
        EXPECT_NE(textMeasurer(), before);
    }
    EXPECT_EQ(textMeasurer(), before);
}

class RealFont : public ::testing::Test {
protected:
    // The font member is built before SetUp runs. Existence is tested first because a missing file
    // means estimated sizes, which would fail the assertion below instead of skipping the test.
    void SetUp() override {
        if (!std::filesystem::exists(kUiFontFile)) {
            GTEST_SKIP() << "the window's font is not installed";
        }
        ASSERT_TRUE(font.usesFont());
    }
    float width(const char* s, float size = 32.0f) const { return font.measure(s, size).x; }

    TrueTypeTextMeasurer font{kUiFontFile, kUiFontPixels};
};

TEST_F(RealFont, LatinWidthsFollowTheGlyphsAndScaleWithTheSize) {
    EXPECT_GT(width("Hello world"), width("Hello"));
    EXPECT_LT(width("iiii"), width("WWWW")); // proportional advances, not the estimate
    EXPECT_NEAR(width("Hello", 64.0f), 2.0f * width("Hello"), 1e-3f);
}

TEST_F(RealFont, ChineseTextMeasuresWithItsWideGlyphs) {
    // Three glyphs at 32 px must land between 3 * 0.8 * 32 = 76.8 and 3 * 32 = 96.
    const float loading = width("加载中");
    EXPECT_GT(loading, width("abc"));
    EXPECT_GT(width("加载中 {0}%"), loading);
    // Each CJK glyph is one em; pixel height scaling makes that a little under the font size.
    EXPECT_GT(loading, 3 * 0.8f * 32.0f);
    EXPECT_LE(loading, 3 * 32.0f + 1e-3f);
}

TEST_F(RealFont, LinesAreOneFontSizeApart) {
    // Three lines of 24 give 72; the fallback estimate would use 1.2 times the font size per line.
    EXPECT_EQ(font.measure("a\nbb\nc", 24.0f).y, 72.0f);
    EXPECT_EQ(font.measure("a\nbb\nc", 24.0f).x, font.measure("bb", 24.0f).x);
}

TEST(FontFallback, EstimatesWithOneWarningWhenTheFontCannotBeRead) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "text_measuring_fallback";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned.
    const auto writeFile = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    // A header that claims 200 tables in a file far too short for them.
    std::string lyingDirectory("\x00\x01\x00\x00\x00\xC8", 6);
    lyingDirectory.resize(40, '\0');
    const std::filesystem::path files[] = {folder / "missing.ttf", writeFile("tiny.ttf", "abc"),
                                           writeFile("short_directory.ttf", lyingDirectory)};
    for (const auto& file : files) {
        // A new capture and measurer for each file keep the warning count per file, and the
        // capture comes first so that no early warning is missed.
        LogCapture log;
        TrueTypeTextMeasurer measurer(file, kUiFontPixels);
        // 20 px: 10 per narrow glyph, 20 per wide one, 24 per line.
        EXPECT_EQ(measurer.measure("ab加\nc", 20.0f), (Vector2{40.0f, 48.0f})) << file;
        // A second call must not warn again.
        EXPECT_EQ(measurer.measure("中", 20.0f), (Vector2{20.0f, 24.0f})) << file;
        EXPECT_FALSE(measurer.usesFont());
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << file;
        EXPECT_TRUE(log.contains(LogLevel::Warning, file.string())) << file;
    }
}

TEST(FontFallback, ThreadsMeasuringFirstTogetherLoadTheFontOnce) {
    LogCapture log;
    TrueTypeTextMeasurer measurer(std::filesystem::path(::testing::TempDir()) / "no_such_font.ttf", kUiFontPixels);
    std::vector<std::thread> threads;
    std::vector<float> widths(4);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Each thread writes its own preallocated element, so no lock is needed; i is copied
        // because the loop goes on changing it.
        threads.emplace_back([&, i] { widths[i] = measurer.measure("abcd", 20.0f).x; });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(widths, std::vector<float>(4, 40.0f));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace engine
