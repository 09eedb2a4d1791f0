#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace services {

// What the game reports to the outside services, one JSON object per line in a file of the user's data
// folder, so a person can read it. Writers pass only what a service was sent; keys and tokens never reach it.
// Each line starts with where the run was when it was written ("frame", "time": unscaled game seconds since
// start, and "calendar" in a window run), so it lines up with the log. Any thread.
class EventsLog {
public:
    static constexpr const char* kFileName = "events.log";

    // Off: writes nothing.
    EventsLog() = default;
    explicit EventsLog(std::filesystem::path file) : file_(std::move(file)) {}

    bool enabled() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    // Appends one line; a write that fails is dropped (the log is a convenience, never a reason to stop).
    void append(const std::string& jsonObject);

    // Where the run is now; the main thread calls it once a frame. Calendar time in milliseconds since the epoch
    // (UTC), or none where the run is on a virtual clock.
    void stamp(std::int64_t frame, double seconds, std::optional<std::int64_t> calendarMillis = std::nullopt);

private:
    std::string stampFields() const;

    std::filesystem::path file_;
    std::mutex mutex_;
    std::atomic<std::int64_t> frame_{0};
    std::atomic<double> seconds_{0.0};
    std::atomic<std::int64_t> calendarMillis_{-1};
};

} // namespace services
