/*
 * Hands each log line to the registered sinks, or prints it to stdout when there are none and the
 * fallback is on. One process-wide state holds the sink list, guarded by a mutex that is also held
 * during delivery, and two atomic switches. LogCapture is a sink that registers itself for its
 * lifetime and stores copies of the lines under a mutex of its own.
 */
#include "engine/log/log.h"

#include "engine/log/console_markup.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The sink pointers are not owned: a sink must be removed before it is destroyed.
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<bool> enabled{true};
    std::atomic<bool> consoleFallback{true};
};

LogState& state() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}

} // namespace

namespace log {

std::string_view levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}

void write(LogLevel level, std::string_view message) {
    auto& s = state();
    // Tested before the message is copied or the lock taken, so a disabled log costs one atomic
    // load.
    if (!s.enabled.load(std::memory_order_relaxed)) {
        return;
    }
    LogEntry entry{level, std::string(message)};
    std::lock_guard lock(s.mutex);
    if (s.sinks.empty()) {
        if (s.consoleFallback.load(std::memory_order_relaxed)) {
            const std::string shown = renderMarkup(entry.message, consoleTakesColour());
            std::fprintf(stdout, "[%s] %s\n", levelName(level).data(), shown.c_str());
            std::fflush(stdout);
        }
        return;
    }
    // The mutex is still held and is not recursive, so a sink must not log, add or remove sinks
    // from its write. In return, once removeSink has returned, no call to that sink is still
    // running.
    for (LogSink* sink : s.sinks) {
        sink->write(entry);
    }
}

void exception(const std::exception& e) {
    write(LogLevel::Exception, e.what());
}
void exception(std::string_view message) {
    write(LogLevel::Exception, message);
}

void currentException() {
    try {
        // Rethrows the current exception to find its type; with none being handled this ends in
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        exception(e);
    } catch (...) {
        exception(std::string_view("unknown exception"));
    }
}

void setEnabled(bool on) {
    state().enabled.store(on);
}
bool enabled() {
    return state().enabled.load();
}
void setConsoleFallback(bool on) {
    state().consoleFallback.store(on);
}

void addSink(LogSink* sink) {
    std::lock_guard lock(state().mutex);
    // Duplicates are not checked: a sink added twice gets each line twice, and one removeSink
    // drops both entries.
    state().sinks.push_back(sink);
}

void removeSink(LogSink* sink) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

} // namespace log

LogCapture::LogCapture() {
    log::addSink(this);
}
LogCapture::~LogCapture() {
    // Runs before the members are destroyed and waits for a delivery in progress, so no line
    // reaches a dead entries_.
    log::removeSink(this);
}

void LogCapture::write(const LogEntry& entry) {
    // Taken while the log's mutex is held, so code holding mutex_ must not call the log, or the
    // two locks could deadlock.
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level) {
            out.push_back(e.message);
        }
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // An empty text is found in any message, so this is then true as soon as one line exists.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
