/*
 * Finds, reads and validates the kit's settings. Loading passes the file text to
 * parseKitSettings(), which throws on the first problem; loadKitSettings() turns that into a log
 * line and default settings, so a bad file does not stop the kit from starting.
 */
#include "sdk/core/kit_settings.h"

#include "engine/json/json_limits.h"
#include "engine/log/log.h"
#include "sdk/core/constant.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace sdk {
namespace {

// A missing key and an explicit null both give an empty string; a value of another type, such as a
// number, throws.
std::string readText(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw std::runtime_error(std::string("settings: \"") + key + "\" must be a text");
    }
    return it->get<std::string>();
}

// With a fallback of true, a missing or null value gives true, false gives false, and 0 throws
// because it is not a boolean.
bool readBool(const nlohmann::json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        throw std::runtime_error(std::string("settings: \"") + key + "\" must be true or false");
    }
    return it->get<bool>();
}

} // namespace

std::filesystem::path kitSettingsPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RR_SETTINGS_FILE"); env && *env) {
        return env;
    }
    return "settings.local.json";
}

KitSettings parseKitSettings(std::string_view json) {
    // Nesting depth is checked on the raw text, before the parser builds a document from it.
    if (const auto problem = engine::json::depthProblem(json)) {
        throw std::runtime_error("settings: " + *problem);
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check reports in the same form as the other errors.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("settings: not a JSON object");
    }
    KitSettings settings;
    auto it = doc.find("sdk");
    // A document without an "sdk" object is valid and gives the defaults.
    if (it == doc.end()) {
        return settings;
    }
    if (!it->is_object()) {
        throw std::runtime_error("settings: \"sdk\" must be an object");
    }
    settings.AppFlyer_DevKey = readText(*it, "AppFlyer_DevKey");
    settings.Facebook_AppID = readText(*it, "Facebook_AppID");
    settings.AppLovin_SDK_Key = readText(*it, "AppLovin_SDK_Key");
    settings.eventsLog = readBool(*it, "eventsLog", true);
    settings.remoteConfigUrl = readText(*it, "remoteConfigUrl");
    settings.adProfile = readText(*it, "adProfile");
    return settings;
}

KitSettings loadKitSettings(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::info(std::string(CONSTANT::Prefix) + "==> no settings file, the kit runs without keys");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // All or nothing: one value of the wrong type discards the whole file, including keys that
    // were read correctly before it.
    try {
        return parseKitSettings(text.str());
    } catch (const std::exception& e) {
        engine::log::error(std::string(CONSTANT::Prefix) + "==> settings file ignored: " + e.what());
        return {};
    }
}

} // namespace sdk
