#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace services {

// What the game reports to the outside services, one JSON object per line in a file of the user's data
// folder, so a person can read it. Writers pass only what a service was sent; keys and tokens never reach it.
// Any thread.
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

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

} // namespace services
