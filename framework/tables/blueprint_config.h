#pragma once

#include <string>
#include <string_view>

namespace framework {

// The application's persistent data folder, registered by the application root.
struct PersistentDataFolder {
    std::string path;
};

// The table configuration, read from the built-in resource "GameConfigs/BlueprintConfig" (JSON with the field names
// below; missing fields keep these defaults).
class BlueprintConfig {
public:
    static constexpr std::string_view ResourcePath = "GameConfigs/BlueprintConfig";

    std::string currentBlueprintVersion = "0.0.1";
    bool isResourceMode = true;
    // The table service's info address, e.g. "https://host/api/v1/projects/<slug>/blueprints/{0}/info". It is a
    // setting of the deployment: empty (the default) keeps the archive off whatever isResourceMode says.
    std::string fetchBlueprintUri;
    std::string resourceBlueprintPath = "BlueprintData/";
    std::string blueprintFileType = ".csv";
    // The most the start-up may spend on the archive (its info and its download), in seconds; past it the
    // built-in tables are used, so a slow server cannot hold the loading screen.
    double startupDownloadSeconds = 30.0;
    // Set to the application's persistent data folder when the configuration is loaded.
    std::string persistentDataPath;

    // Reads the JSON text; a text that is not a JSON object fails.
    static BlueprintConfig FromJson(std::string_view json, std::string persistentDataPath);

    std::string FetchBlueprintUri() const;
    bool IsResourceMode() const { return isResourceMode || fetchBlueprintUri.empty(); }
    const std::string& ResourceBlueprintPath() const { return resourceBlueprintPath; }
    const std::string& BlueprintFileType() const { return blueprintFileType; }
    virtual std::string BlueprintZipFilepath() const;

    virtual ~BlueprintConfig() = default;
};

} // namespace framework
