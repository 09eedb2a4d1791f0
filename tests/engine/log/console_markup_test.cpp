/*
 * Checks how colour and bold tags in log messages are rendered, as plain text and as terminal
 * escape codes. The first test calls the renderer directly with both settings. The second sends a
 * real message through the log while stdout points to a temporary file, then compares that with
 * what a capture receives.
 */
#include "engine/log/console_markup.h"
#include "engine/log/log.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(ConsoleMarkup, TerminalsGetColourAndEverythingElseThePlainText) {
    struct Case {
        const char* text;
        const char* plain;
        const char* terminal;
    };
    // The code that ends a style resets everything, so after the inner bold text the outer colour
    // has to be sent again before "c". An unclosed tag still gets a reset at the end, and the last
    // two digits of an eight-digit colour are ignored.
    const Case cases[] = {
        {"<color=#00FF00>Saved all data</color>", "Saved all data", "\x1b[38;2;0;255;0mSaved all data\x1b[0m"},
        {"<color=red>x</color> and <b>y</b>", "x and y", "\x1b[31mx\x1b[0m and \x1b[1my\x1b[0m"},
        {"<color=#FF000080>a<b>b</b>c</color>", "abc", "\x1b[38;2;255;0;0ma\x1b[1mb\x1b[0m\x1b[38;2;255;0;0mc\x1b[0m"},
        // Not markup: kept as written.
        {"[Orvyn3rdLib]==> Init Banner!!! <==", "[Orvyn3rdLib]==> Init Banner!!! <==",
         "[Orvyn3rdLib]==> Init Banner!!! <=="},
        {"a < b > c <color=#GG0000>d</i", "a < b > c <color=#GG0000>d</i", "a < b > c <color=#GG0000>d</i"},
        {"<color=#0000FF>unclosed", "unclosed", "\x1b[38;2;0;0;255munclosed\x1b[0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log::renderMarkup(c.text, false), c.plain) << c.text;
        EXPECT_EQ(log::renderMarkup(c.text, true), c.terminal) << c.text;
    }
}

// Without sinks the log prints to stdout; a pipe (as under CTest) gets no markup. A capture keeps the text.
TEST(ConsoleMarkup, TheConsoleDropsTheMarkupForAPipeAndACaptureKeepsIt) {
    if (::isatty(::fileno(stdout))) {
        GTEST_SKIP() << "the console here is a terminal";
    }
    // Empties the buffer first, so that earlier output does not end up in the temporary file.
    std::fflush(stdout);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int saved = ::dup(::fileno(stdout));
    ::dup2(::fileno(file), ::fileno(stdout));
    log::info("<color=#00FF00>Saved all data</color>");
    // The message has to be flushed before stdout is switched back, or it would go to the real
    // console. The assertions wait until after that, since a failing ASSERT returns at once and
    // would leave stdout redirected.
    std::fflush(stdout);
    ::dup2(saved, ::fileno(stdout));
    ::close(saved);
    // The duplicated descriptor shares its position with the file, which now stands behind the
    // written text.
    std::rewind(file);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    std::fclose(file);
    EXPECT_STREQ(line, "[info] Saved all data\n");

    LogCapture capture;
    log::info("<color=#00FF00>Saved all data</color>");
    // The captured message also lacks the "[info]" prefix that the console line has.
    EXPECT_EQ(capture.entries().at(0).message, "<color=#00FF00>Saved all data</color>");
}

} // namespace
} // namespace engine
