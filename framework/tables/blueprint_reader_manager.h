#pragma once

#include "engine/resources/resources.h"
#include "engine/tasks/task.h"
#include "framework/tables/blueprint_config.h"
#include "framework/tables/blueprint_list.h"
#include "framework/tables/blueprint_signals.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// Fills every table once from its CSV text: one worker task per table, with progress reported through
// LoadBlueprintDataProgressSignal and ReadBlueprintProgressSignal.
class BlueprintReaderManager {
public:
    using RawBlueprints = std::map<std::string, std::string>;

    BlueprintReaderManager(IBlueprintSignalSink& signalBus, BlueprintConfig blueprintConfig,
                           const engine::Resources& resources, std::vector<BlueprintReaderEntry> blueprintReaders);
    virtual ~BlueprintReaderManager() = default;

    // Called on the main thread; completes after the last table read has ended. A table that fails to read is
    // logged and keeps the rows read before the failure; the load goes on.
    virtual engine::Task<void> LoadBlueprint();

private:
    engine::Task<void> ReadAllBlueprint(const RawBlueprints& listRawBlueprints);
    engine::Task<void> OpenReadBlueprint(BlueprintReaderEntry entry, const RawBlueprints& listRawBlueprints);
    engine::Task<std::string> LoadRawCsvFromResourceFolder(std::string dataPath);
    std::optional<std::string> ChooseText(const BlueprintReaderEntry& entry, const RawBlueprints& listRawBlueprints);
    void CountReadTable();

    IBlueprintSignalSink& signalBus;
    BlueprintConfig blueprintConfig;
    const engine::Resources& resources;
    const std::vector<BlueprintReaderEntry> blueprintReaders;
    // Reused for every read report; the count and its firing happen together under this lock.
    ReadBlueprintProgressSignal readBlueprintProgressSignal;
    std::mutex readBlueprintProgressLock;
};

} // namespace framework
