#pragma once

#include "engine/resources/resources.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"
#include "framework/tables/blueprint_config.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// Copies a table archive shipped with the application into the persistent data folder.
class PreProcessBlueprintMobile {
public:
    using Dependencies = di::Deps<ILogService, BlueprintConfig, engine::Resources>;
    static constexpr std::string_view FileName = "Blueprints_v1.0.zip";

    PreProcessBlueprintMobile(std::shared_ptr<ILogService> logService, std::shared_ptr<BlueprintConfig> blueprintConfig,
                              std::shared_ptr<engine::Resources> resources)
        : logService(std::move(logService)), blueprintConfig(std::move(blueprintConfig)),
          resources(std::move(resources)) {}

    void LoadStreamAsset();
    // A desktop build has no application package, so this reads the shipped folder as the desktop form does.
    std::vector<std::uint8_t> LoadStreamingAssetMobile(const std::string& fileName);
    // The file under the application's data folder + "/StreamingAssets/"; empty when it cannot be read.
    std::vector<std::uint8_t> LoadStreamingAssetFromWindow(const std::string& filename);
    // Writes the bytes to the persistent data folder under the plain file name, replacing the file whole.
    void MoveBlueprintToDevice(const std::string& fileName, const std::vector<std::uint8_t>& data);

private:
    std::shared_ptr<ILogService> logService;
    std::shared_ptr<BlueprintConfig> blueprintConfig;
    std::shared_ptr<engine::Resources> resources;
};

} // namespace framework
