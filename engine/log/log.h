#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// Where log lines go. The engine log fans every line out to its sinks; with no sink it prints to stdout.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

// The engine log: levels, one global on/off switch, any number of sinks. Thread-safe.
// It is the platform's log, so it is the one process-wide object of the engine layer.
namespace log {

void write(LogLevel level, std::string_view message);
inline void info(std::string_view message) { write(LogLevel::Info, message); }
inline void warning(std::string_view message) { write(LogLevel::Warning, message); }
inline void error(std::string_view message) { write(LogLevel::Error, message); }
void exception(const std::exception& e);
void exception(std::string_view message);
// Logs whatever is being handled right now; call only inside a catch block.
void currentException();

void setEnabled(bool enabled);
bool enabled();

void addSink(LogSink* sink);
void removeSink(LogSink* sink);
// When true (the default), lines also go to stdout while no sink is attached.
void setConsoleFallback(bool on);

std::string_view levelName(LogLevel level);

} // namespace log

// Collects log lines while it lives; for tests. Thread-safe.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogEntry& entry) override;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> messages(LogLevel level) const;
    // True when some line contains the text.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

} // namespace engine
