/*
 * Simulates a remote-configuration service in two stages. fetch acts on the scripted mode or reads
 * a document from the address or file, and finish parses it into the fetched values. Readers see
 * those values only after activate copies them over the active ones. One mutex guards the state
 * that callers can read or set, and it is released before each completion callback, so a callback
 * may call back into the client.
 */
#include "services/firebase/remote_config_client.h"

#include "engine/json/json_limits.h"
#include "engine/log/log.h"

#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace services {
namespace {

std::string stamp(std::chrono::system_clock::time_point at) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(at));
}

// Gives nothing when the file cannot be opened. An empty file gives an empty text, which
// parseValues then refuses.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The members of a JSON object with their values as text (strings as they are, anything else as JSON).
std::optional<RemoteValues> parseValues(const std::string& document) {
    // Each value is printed back to text, which recurses as deep as the document nests.
    if (const auto problem = engine::json::depthProblem(document)) {
        engine::log::error("The fetched remote configuration is refused: " + *problem);
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, tested
    // below.
    const auto doc = nlohmann::ordered_json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    RemoteValues values;
    for (const auto& [key, value] : doc.items()) {
        // {"a":"x","b":5} becomes a with x, without quotes, and b with the text 5.
        values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return values;
}

} // namespace

const char* nameOf(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

SimRemoteConfigClient::SimRemoteConfigClient(Source source, Mode mode) : source_(std::move(source)), mode_(mode) {}

void SimRemoteConfigClient::setMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void SimRemoteConfigClient::setDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    dependencies_ = status;
}

int SimRemoteConfigClient::fetchCount() const {
    std::lock_guard lock(mutex_);
    return fetchCount_;
}

void SimRemoteConfigClient::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        status = dependencies_;
    }
    done(status);
}

// The cache age is ignored, so each online fetch reads the source again. Throttled and Pending
// also end as Completed; a caller has to look at info() to tell them from a success.
void SimRemoteConfigClient::fetch(double, std::function<void(TaskOutcome)> done) {
    Mode mode;
    {
        std::lock_guard lock(mutex_);
        ++fetchCount_;
        // Copied under the lock so that the branches below act on the same mode that info_ was
        // filled for, even if setMode runs meanwhile.
        mode = mode_;
        info_.fetchTime = stamp(std::chrono::system_clock::now());
        info_.throttledEndTime.clear();
        if (mode == Mode::Offline) {
            info_.status = LastFetchStatus::Failure;
            info_.reason = FetchFailureReason::Error;
        } else if (mode == Mode::Throttled) {
            info_.status = LastFetchStatus::Failure;
            info_.reason = FetchFailureReason::Throttled;
            info_.throttledEndTime = stamp(std::chrono::system_clock::now() + std::chrono::hours(1));
        } else if (mode == Mode::Pending) {
            info_.status = LastFetchStatus::Pending;
        }
    }
    if (mode == Mode::Offline) {
        done(TaskOutcome::Faulted);
        return;
    }
    if (mode != Mode::Online) {
        done(TaskOutcome::Completed);
        return;
    }
    if (source_.url.empty()) {
        // The file path finishes before fetch returns, with done called on the caller's thread.
        finish(readFile(source_.file), done);
        return;
    }
    if (!web_) {
        web_ = std::make_unique<engine::AsyncWebClient>();
    }
    engine::WebRequest request;
    request.url = source_.url;
    // 1 << 20 is 1,048,576 bytes.
    request.maxBytes = 1 << 20;
    // done is captured by copy because the parameter may be gone when the answer comes; this is
    // captured as a bare pointer.
    web_->send(request, [this, done](engine::WebResponse response) {
        finish(response.succeeded() ? std::optional<std::string>(response.body) : std::nullopt, done);
    });
}

void SimRemoteConfigClient::finish(const std::optional<std::string>& document,
                                   const std::function<void(TaskOutcome)>& done) {
    // Parsing stays outside the lock. A missing document and an unusable one take the same failure
    // path, which leaves fetched_ alone, so a later activate still uses the last good document.
    const auto values = document ? parseValues(*document) : std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (values) {
            info_.status = LastFetchStatus::Success;
            fetched_ = *values;
        } else {
            info_.status = LastFetchStatus::Failure;
            info_.reason = FetchFailureReason::Error;
        }
    }
    done(values ? TaskOutcome::Completed : TaskOutcome::Faulted);
}

FetchInfo SimRemoteConfigClient::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void SimRemoteConfigClient::activate(std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // A copy, not a move: activating twice gives the same values. Before the first successful
        // fetch the list is empty.
        active_ = fetched_;
    }
    done();
}

RemoteValues SimRemoteConfigClient::allValues() const {
    std::lock_guard lock(mutex_);
    return active_;
}

} // namespace services
