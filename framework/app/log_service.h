/*
 * Callers log through an abstract interface, which LogService implements on top of the engine log.
 * Plain, warning and error lines can pass a level to Log, while colours and exceptions have their
 * own methods. A free function builds the coloured text, so the markup can be had without logging
 * it.
 */
#pragma once

#include "engine/core/color.h"
#include "framework/di/type_id.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Numbering starts at 1, so a zero-initialised level matches no enumerator and Log throws for it.
enum class LogLevel { LOG = 1, WARNING = 2, ERROR = 3, EXCEPTION = 4 };

// The framework's logging over the engine log: levels and coloured lines, no filtering.
class ILogService {
public:
    virtual ~ILogService() = default;
    virtual void Log(std::string_view logContent, LogLevel logLevel = LogLevel::LOG) = 0;
    // With no colour given, the line is written in white.
    virtual void LogWithColor(std::string_view logContent, std::optional<engine::Color> c = std::nullopt) = 0;
    virtual void Warning(std::string_view logContent) = 0;
    virtual void Error(std::string_view logContent) = 0;
    virtual void Exception(const std::exception& exception) = 0;
    virtual void Exception(const std::exception& exception, std::string_view message) = 0;
};

class LogService : public ILogService {
public:
    using Interfaces = di::TypeList<ILogService>;

    // Writes one line to the engine log as soon as the service is created.
    LogService();

    void Log(std::string_view logContent, LogLevel logLevel = LogLevel::LOG) override;
    void LogWithColor(std::string_view logContent, std::optional<engine::Color> c = std::nullopt) override;
    void Warning(std::string_view logContent) override;
    void Error(std::string_view logContent) override;
    void Exception(const std::exception& exception) override;
    void Exception(const std::exception& exception, std::string_view message) override;
};

// The text LogWithColor writes: "<color=#RRGGBB>text</color>".
std::string ColoredText(std::string_view text, std::optional<engine::Color> c);

} // namespace framework
