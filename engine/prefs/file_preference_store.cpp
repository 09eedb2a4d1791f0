/*
 * Loads preferences from a JSON file into memory and writes them back on request. The constructor
 * runs load() once; after that getters and setters touch only values_, so a change is lost unless
 * save() follows it. Text that cannot be read or parsed goes through setAside, and if the file
 * cannot be moved, writeBlocked_ makes every later save() fail.
 */
#include "engine/prefs/file_preference_store.h"

#include "engine/json/json_limits.h"
#include "engine/json/json_number.h"
#include "engine/log/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

constexpr int formatVersion = 1;

// The version only as the whole number it was written as: a fraction, an exponent form or a boolean is not one.
bool isVersion(const nlohmann::json& doc, int version) {
    const auto found = doc.find("version");
    return found != doc.end() && json::exactInteger<int>(*found) == version;
}

// Throws std::runtime_error with the reason when the text is not a store file.
PreferenceMap parseStore(const std::string& text) {
    // The depth check works on the raw text, so it has to come before parse builds the document.
    json::requireDepthWithin(text);
    const auto doc = nlohmann::json::parse(text);
    // The order matters: operator[] on a const document requires the key to exist, so contains
    // must pass before doc["values"] is read.
    if (!doc.is_object() || !isVersion(doc, formatVersion) || !doc.contains("values") || !doc["values"].is_object()) {
        throw std::runtime_error(fmt::format("not a version {} preference file", formatVersion));
    }
    PreferenceMap values;
    for (const auto& [key, value] : doc["values"].items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (const auto number = json::exactInteger<std::int32_t>(value)) {
            values.emplace(key, *number);
        } else {
            // One bad value, such as 1.5 or 2147483648, rejects the whole file. The map is local,
            // so the entries read before it are dropped as well.
            throw std::runtime_error(fmt::format("value of \"{}\" is neither text nor a 32-bit integer", key));
        }
    }
    return values;
}

std::string serialise(const PreferenceMap& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // Writes whichever alternative is held, so text becomes a JSON string and an integer a
        // JSON number, the two kinds parseStore accepts.
        std::visit([&, &k = key](const auto& v) { entries[k] = v; }, value);
    }
    nlohmann::json doc = {{"version", formatVersion}, {"values", std::move(entries)}};
    // dump throws on strings that are not valid UTF-8; save() catches that.
    return doc.dump(1, '\t') + "\n";
}

} // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, FileSystem& fs) : file_(std::move(file)), fs_(fs) {
    load();
}

void FilePreferenceStore::load() {
    // A kill during a save leaves its temporary copy behind; this store is the only writer of the file.
    fs_.removeStaleTemporaries(file_);
    // A missing file is a normal start: the store stays empty, nothing is logged and saving is
    // allowed.
    if (!fs_.exists(file_)) {
        return;
    }
    std::string error;
    const auto text = fs_.readFile(file_, error);
    if (!text) {
        setAside(error);
        return;
    }
    try {
        // Parsing finishes before assign is called, so a throw leaves values_ empty rather than
        // half filled.
        values_.assign(parseStore(*text));
    } catch (const std::exception& e) {
        setAside(e.what());
    }
}

void FilePreferenceStore::setAside(const std::string& why) {
    std::filesystem::path side = file_.string() + ".corrupt";
    // A free name is needed because a rename can replace an existing file. With ".corrupt" and
    // ".corrupt-2" taken, the loop stops at ".corrupt-3".
    for (int n = 2; fs_.exists(side); ++n) {
        side = file_.string() + ".corrupt-" + std::to_string(n);
    }
    std::string error;
    if (fs_.rename(file_, side, error)) {
        log::error(fmt::format("Preference file {} cannot be read ({}); kept it as {} and started empty",
                               file_.string(), why, side.string()));
        return;
    }
    // Reached only when the unreadable file is still in its place. Nothing resets the flag, so
    // saving stays blocked for the life of this object.
    writeBlocked_ = true;
    log::error(fmt::format("Preference file {} cannot be read ({}) nor moved aside ({}); started empty and "
                           "will not write over it",
                           file_.string(), why, error));
}

bool FilePreferenceStore::save() {
    if (writeBlocked_) {
        log::error(fmt::format("Preferences not saved: {} holds unreadable text that must not be overwritten",
                               file_.string()));
        return false;
    }
    std::string text;
    try {
        // The full text is built before the file system is touched, so a failure here leaves the
        // previous file as it was.
        text = serialise(values_.values());
    } catch (const std::exception& e) {
        log::error(fmt::format("Preferences not saved to {}: {}", file_.string(), e.what()));
        return false;
    }
    std::string error;
    if (!fs_.writeFileAtomically(file_, text, error)) {
        log::error(fmt::format("Preferences not saved to {}: {}", file_.string(), error));
        return false;
    }
    return true;
}

bool FilePreferenceStore::hasKey(std::string_view key) const {
    return values_.hasKey(key);
}
std::string FilePreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    return values_.getString(key, fallback);
}
std::int32_t FilePreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    return values_.getInt(key, fallback);
}
void FilePreferenceStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
}
void FilePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
}
void FilePreferenceStore::deleteKey(std::string_view key) {
    values_.deleteKey(key);
}
// Clears memory only; the file keeps its old entries until save() succeeds.
void FilePreferenceStore::deleteAll() {
    values_.deleteAll();
}

} // namespace engine
