/*
 * Checks the log through a LogCapture that each test creates before it writes: lines are found by
 * level and text, and a line written while logging is off is dropped for good, not held back until
 * logging returns.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSeesLinesWithTheirLevels) {
    LogCapture capture;
    log::info("hello");
    log::error("broken");
    log::exception(std::runtime_error("thrown"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "hello"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(capture.contains(LogLevel::Exception, "thrown"));
    EXPECT_EQ(capture.count(LogLevel::Warning), 0u);
}

TEST(Log, SwitchedOffWritesNothing) {
    LogCapture capture;
    log::setEnabled(false);
    log::error("hidden");
    log::setEnabled(true);
    log::error("shown");
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("shown"));
}

} // namespace
} // namespace engine
