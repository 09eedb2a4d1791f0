#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sdk {

// Keys and app ids of the kit. They live in a settings file outside the repository, never in the built-in
// configuration asset, and are never logged or shown.
struct KitSettings {
    std::string AppFlyer_DevKey;
    std::string Facebook_AppID;
    std::string AppLovin_SDK_Key;
    // Whether what the simulated services receive is written to the events log of the data folder.
    bool eventsLog = true;
    // Where the simulated remote configuration fetches its document; empty: a file in the data folder.
    std::string remoteConfigUrl;
    // Which ad configuration the kit runs with: empty for the built-in "QOLT_Data", otherwise the profile
    // "QOLT_Data_" followed by this name beside it (letters, digits, '-' and '_' only).
    std::string adProfile;
};

// The settings file: $RR_SETTINGS_FILE when set, otherwise "settings.local.json" in the working folder.
std::filesystem::path kitSettingsPath();

// Reads the "sdk" object of a settings document. Throws std::runtime_error for malformed text.
KitSettings parseKitSettings(std::string_view json);

// Reads the settings file; a missing file gives empty keys, a malformed one is logged and gives empty keys.
KitSettings loadKitSettings(const std::filesystem::path& path = kitSettingsPath());

} // namespace sdk
