/*
 * Passes log lines to the engine log by level, and builds the colour markup for tinted ones.
 * Warning and Error go through Log, while coloured lines and exceptions call the engine log
 * directly.
 */
#include "framework/app/log_service.h"

#include "engine/log/log.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

namespace framework {

namespace {

// The channel times 255, truncated toward zero, keeping the low eight bits.
unsigned channelByte(float channel) {
    const double scaled = std::trunc(static_cast<double>(channel) * 255.0);
    // NaN and infinity have no integer value to convert to, so they give 0, as do magnitudes
    // beyond the 32-bit range.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0) {
        return 0;
    }
    // Values outside 0 to 1 wrap instead of being clamped: 2.0 becomes 510 and then FE, and -1.0
    // becomes -255 and then 01.
    return static_cast<unsigned>(static_cast<std::int64_t>(scaled) & 0xFF);
}

} // namespace

std::string ColoredText(std::string_view text, std::optional<engine::Color> c) {
    // Without a colour the text is white, FFFFFF; alpha is never written.
    const engine::Color color = c.value_or(engine::Color{1, 1, 1, 1});
    return fmt::format("<color=#{0:02X}{1:02X}{2:02X}>{3}</color>", channelByte(color.r), channelByte(color.g),
                       channelByte(color.b), text);
}

LogService::LogService() {
    Log("--Init Log service!--", LogLevel::LOG);
}

void LogService::Log(std::string_view logContent, LogLevel logLevel) {
    switch (logLevel) {
    case LogLevel::LOG:
        engine::log::info(logContent);
        return;
    case LogLevel::WARNING:
        engine::log::warning(logContent);
        return;
    case LogLevel::ERROR:
        engine::log::error(logContent);
        return;
    case LogLevel::EXCEPTION:
        return; // exceptions go through Exception()
    }
    // Reached only by a value outside the enum, since each case above returns.
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'logLevel')");
}

void LogService::LogWithColor(std::string_view logContent, std::optional<engine::Color> c) {
    engine::log::info(ColoredText(logContent, c));
}

void LogService::Warning(std::string_view logContent) {
    Log(logContent, LogLevel::WARNING);
}

void LogService::Error(std::string_view logContent) {
    Log(logContent, LogLevel::ERROR);
}

void LogService::Exception(const std::exception& exception) {
    engine::log::exception(exception);
}

void LogService::Exception(const std::exception& exception, std::string_view message) {
    // The message goes first, so it introduces the exception that follows.
    engine::log::error(message);
    engine::log::exception(exception);
}

} // namespace framework
