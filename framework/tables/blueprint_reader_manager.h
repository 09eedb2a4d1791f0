#pragma once

#include "engine/resources/resources.h"
#include "engine/tasks/task.h"
#include "framework/app/log_service.h"
#include "framework/signals/signal_bus.h"
#include "framework/tables/blueprint_config.h"
#include "framework/tables/blueprint_downloader.h"
#include "framework/tables/blueprint_list.h"
#include "framework/tables/blueprint_signals.h"
#include "framework/tables/fetch_blueprint_info.h"
#include "framework/userdata/handle_user_data_services.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// Fills every table once from its CSV text: one worker task per table, with progress reported through
// LoadBlueprintDataProgressSignal and ReadBlueprintProgressSignal. In archive mode the texts may come from a
// downloaded zip archive; whenever that archive cannot be obtained, checked or read, the built-in texts are used.
class BlueprintReaderManager {
public:
    using RawBlueprints = std::map<std::string, std::string>;

    BlueprintReaderManager(std::shared_ptr<SignalBus> signalBus, std::shared_ptr<ILogService> logService,
                           std::shared_ptr<IHandleUserDataServices> handleUserDataServices,
                           std::shared_ptr<BlueprintConfig> blueprintConfig,
                           std::shared_ptr<FetchBlueprintInfo> fetchBlueprintInfo,
                           std::shared_ptr<BlueprintDownloader> blueprintDownloader,
                           std::shared_ptr<const engine::Resources> resources,
                           std::vector<BlueprintReaderEntry> blueprintReaders);
    virtual ~BlueprintReaderManager() = default;

    // Called on the main thread; completes after the last table read has ended. A table that fails to read is
    // logged and keeps the rows read before the failure; the load goes on.
    virtual engine::Task<void> LoadBlueprint();
    // True only when the saved info names this address and the cached archive has this MD5 hash.
    virtual engine::Task<bool> IsCachedBlueprintUpToDate(std::string url, std::string hash);
    // The archive's CSV entries by file name, read on a worker; fails on an archive that cannot be read, an entry
    // name that could leave a folder, or two entries with the same file name.
    virtual engine::Task<RawBlueprints> UnzipBlueprint();
    // Downloads the archive beside the cache and moves it in only when its MD5 hash is the expected one.
    engine::Task<void> DownloadBlueprint(std::string blueprintDownloadLink, std::string expectedHash);

private:
    engine::Task<RawBlueprints> LoadArchive();
    void SaveBlueprintInfo(const BlueprintInfoData& info);
    engine::Task<void> ReadAllBlueprint(const RawBlueprints& listRawBlueprints);
    engine::Task<void> OpenReadBlueprint(BlueprintReaderEntry entry, const RawBlueprints& listRawBlueprints);
    engine::Task<std::string> LoadRawCsvFromResourceFolder(std::string dataPath);
    std::optional<std::string> ChooseText(const BlueprintReaderEntry& entry, const RawBlueprints& listRawBlueprints);
    void CountReadTable();

    std::shared_ptr<SignalBus> signalBus;
    std::shared_ptr<ILogService> logService;
    std::shared_ptr<IHandleUserDataServices> handleUserDataServices;
    std::shared_ptr<BlueprintConfig> blueprintConfig;
    std::shared_ptr<FetchBlueprintInfo> fetchBlueprintInfo;
    std::shared_ptr<BlueprintDownloader> blueprintDownloader;
    std::shared_ptr<const engine::Resources> resources;
    const std::vector<BlueprintReaderEntry> blueprintReaders;
    // Reused for every read report; the count and its firing happen together under this lock, on the worker that
    // finished the table.
    ReadBlueprintProgressSignal readBlueprintProgressSignal;
    std::mutex readBlueprintProgressLock;
};

} // namespace framework
