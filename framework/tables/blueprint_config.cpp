/*
 * Builds the table configuration from JSON text and derives the fetch address and the archive's
 * file path from it. FromJson lays the given fields over the defaults; the derived strings are put
 * together on each call from the current version.
 */
#include "framework/tables/blueprint_config.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace framework {

namespace {
template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* name, T& field) {
    // A field that is present with an unfitting type, null included, throws instead of keeping its
    // default.
    if (auto found = json.find(name); found != json.end()) {
        field = found->get<T>();
    }
}
} // namespace

BlueprintConfig BlueprintConfig::FromJson(std::string_view text, std::string persistentDataPath) {
    auto json = nlohmann::json::parse(text);
    if (!json.is_object()) {
        throw std::invalid_argument("BlueprintConfig: the text is not a JSON object");
    }
    BlueprintConfig config;
    ReadIfPresent(json, "currentBlueprintVersion", config.currentBlueprintVersion);
    ReadIfPresent(json, "isResourceMode", config.isResourceMode);
    ReadIfPresent(json, "fetchBlueprintUri", config.fetchBlueprintUri);
    ReadIfPresent(json, "resourceBlueprintPath", config.resourceBlueprintPath);
    ReadIfPresent(json, "blueprintFileType", config.blueprintFileType);
    ReadIfPresent(json, "startupDownloadSeconds", config.startupDownloadSeconds);
    config.persistentDataPath = std::move(persistentDataPath);
    return config;
}

std::string BlueprintConfig::FetchBlueprintUri() const {
    std::string uri = fetchBlueprintUri;
    // The search resumes after the inserted text, so a version containing "{0}" cannot loop
    // forever. With "1.2.0", "a/{0}/b" becomes "a/1.2.0/b" and the next search starts at 7.
    for (auto at = uri.find("{0}"); at != std::string::npos;
         at = uri.find("{0}", at + currentBlueprintVersion.size())) {
        uri.replace(at, 3, currentBlueprintVersion);
    }
    return uri;
}

std::string BlueprintConfig::BlueprintZipFilepath() const {
    return persistentDataPath + "/Blueprints_v" + currentBlueprintVersion + ".zip";
}

} // namespace framework
