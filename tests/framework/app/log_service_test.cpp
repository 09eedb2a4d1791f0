/*
 * Checks how the log service turns its calls into engine log lines, both the colour markup and the
 * level each call arrives at. A LogCapture collects the lines, so it has to exist before the call
 * being checked.
 */
#include "engine/log/log.h"
#include "framework/app/log_service.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace framework {
namespace {

using engine::LogLevel;

TEST(LogService, ColouredLinesUseTruncatedHexBytes) {
    struct Case {
        std::optional<engine::Color> color;
        const char* expected;
    };
    // Each channel is multiplied by 255, cut to a whole number and reduced to its low byte: 0.5
    // gives 127.5, then 127, written 7F. Alpha has no influence, and no colour means white.
    const Case cases[] = {
        {std::nullopt, "<color=#FFFFFF>t</color>"},
        {engine::Color{0, 1, 0, 1}, "<color=#00FF00>t</color>"},
        {engine::Color{1, 0, 0, 0}, "<color=#FF0000>t</color>"},
        {engine::Color{0.5f, 0.999f, 0.1f, 1}, "<color=#7FFE19>t</color>"}, // truncated, not rounded
        {engine::Color{2.0f, -1.0f, 0, 1}, "<color=#FE0100>t</color>"},     // low eight bits of 510 and -255
    };
    LogService service;
    for (const auto& c : cases) {
        // A new capture for each case keeps the list down to the one line expected.
        engine::LogCapture log;
        service.LogWithColor("t", c.color);
        EXPECT_EQ(log.messages(LogLevel::Info), std::vector<std::string>{c.expected});
    }
}

TEST(LogService, LevelsMapToTheEngineLog) {
    engine::LogCapture log;
    LogService service;
    // The constructor writes this line, which is why the capture is declared before the service.
    EXPECT_TRUE(log.contains(LogLevel::Info, "--Init Log service!--"));
    log.clear();
    service.Log("info");
    service.Warning("warn");
    service.Error("err");
    // Log drops a message given at this level without an error; only Exception reaches the
    // engine's exception level, with the context logged separately as an error.
    service.Log("lost", framework::LogLevel::EXCEPTION);
    service.Exception(std::runtime_error("boom"), "context");
    EXPECT_TRUE(log.contains(LogLevel::Info, "info"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "warn"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "err"));
    EXPECT_FALSE(log.contains("lost"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "context"));
    EXPECT_TRUE(log.contains(LogLevel::Exception, "boom"));
    EXPECT_THROW(service.Log("x", static_cast<framework::LogLevel>(9)), std::out_of_range);
}

} // namespace
} // namespace framework
