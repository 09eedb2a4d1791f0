/*
 * Appends JSON objects as lines to a file, each with the latest stamp put in front; the stamp
 * lives in atomics, so stamping never waits for a file write.
 */
#include "services/events/events_log.h"

#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fstream>

namespace services {

void EventsLog::stamp(std::int64_t frame, double seconds, std::optional<std::int64_t> calendarMillis) {
    frame_.store(frame, std::memory_order_relaxed);
    seconds_.store(seconds, std::memory_order_relaxed);
    // -1 means no calendar time, and stampFields then leaves the field out.
    calendarMillis_.store(calendarMillis.value_or(-1), std::memory_order_relaxed);
}

std::string EventsLog::stampFields() const {
    std::string fields = fmt::format("\"frame\":{0},\"time\":{1:.3f}", frame_.load(std::memory_order_relaxed),
                                     seconds_.load(std::memory_order_relaxed));
    if (const std::int64_t millis = calendarMillis_.load(std::memory_order_relaxed); millis >= 0) {
        const std::tm utc = fmt::gmtime(static_cast<std::time_t>(millis / 1000));
        // 1500 milliseconds give 1970-01-01T00:00:01.500Z.
        fields += fmt::format(",\"calendar\":\"{0:%Y-%m-%dT%H:%M:%S}.{1:03d}Z\"", utc, millis % 1000);
    }
    return fields;
}

void EventsLog::append(const std::string& jsonObject) {
    if (!enabled()) {
        return;
    }
    // The writers' objects are "{...}": the stamp goes in front of their members.
    std::string line(1, '{');
    line.append(stampFields());
    // An empty object {} has size 2 and needs no comma, so its line holds the stamp alone.
    if (jsonObject.size() > 2 && jsonObject.front() == '{') {
        line.push_back(',');
        line.append(jsonObject, 1, std::string::npos);
    } else {
        line.push_back('}');
    }
    std::lock_guard lock(mutex_);
    // Declared after the lock, so the file is flushed and closed before the next writer gets in.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
    }
}

} // namespace services
