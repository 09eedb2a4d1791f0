#include "framework/tables/blueprint_reader_manager.h"

#include "engine/log/log.h"
#include "engine/tasks/threading.h"
#include "engine/tasks/when_all.h"

#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace framework {

BlueprintReaderManager::BlueprintReaderManager(IBlueprintSignalSink& signalBus, BlueprintConfig blueprintConfig,
                                               const engine::Resources& resources,
                                               std::vector<BlueprintReaderEntry> blueprintReaders)
    : signalBus(signalBus), blueprintConfig(std::move(blueprintConfig)), resources(resources),
      blueprintReaders(std::move(blueprintReaders)) {}

engine::Task<void> BlueprintReaderManager::LoadBlueprint() {
    engine::log::info("[BlueprintReader] Start loading");
    RawBlueprints listRawBlueprints;
    if (!blueprintConfig.IsResourceMode()) {
        // The downloaded archive is not available in this build; the built-in texts are the safe source.
        engine::log::warning("[BlueprintReader] Archive mode is not available, loading the built-in tables");
    }
    LoadBlueprintDataProgressSignal loaded;
    loaded.SetPercent(1.0f);
    signalBus.Fire(loaded);
    try {
        co_await ReadAllBlueprint(listRawBlueprints);
    } catch (const std::exception& e) {
        engine::log::exception(e);
    }
    co_await engine::switchToMainThread();
    engine::log::info("[BlueprintReader] All blueprint are loaded");
    signalBus.Fire(LoadBlueprintDataSucceedSignal{});
}

engine::Task<void> BlueprintReaderManager::ReadAllBlueprint(const RawBlueprints& listRawBlueprints) {
    auto zipPath = blueprintConfig.BlueprintZipFilepath();
    std::error_code error;
    if (!std::filesystem::exists(zipPath, error)) {
        engine::log::warning("[BlueprintReader] " + zipPath + " is not exists!!!, Continue load from resource");
    }
    {
        std::lock_guard lock(readBlueprintProgressLock);
        readBlueprintProgressSignal.MaxBlueprint = static_cast<int>(blueprintReaders.size());
        readBlueprintProgressSignal.CurrentProgress = 0;
        signalBus.Fire(readBlueprintProgressSignal);
    }
    std::vector<engine::Task<void>> reads;
    reads.reserve(blueprintReaders.size());
    for (const auto& entry : blueprintReaders) {
        reads.push_back(OpenReadBlueprint(entry, listRawBlueprints));
    }
    co_await engine::whenAll(std::move(reads));
}

engine::Task<void> BlueprintReaderManager::OpenReadBlueprint(BlueprintReaderEntry entry,
                                                             const RawBlueprints& listRawBlueprints) {
    co_await engine::switchToThreadPool();
    if (!entry.Attribute) {
        engine::log::warning(
            fmt::format("[BlueprintReader] Class {0} does not have BlueprintReaderAttribute yet", entry.ClassName));
        co_return;
    }
    const auto& attribute = *entry.Attribute;
    if (attribute.Scope == BlueprintScope::Server) {
        co_return;
    }
    // g++ 12 mishandles co_await inside a conditional expression, so the choice is spelled out.
    std::string text;
    if (auto archived = ChooseText(entry, listRawBlueprints)) {
        text = std::move(*archived);
    } else {
        text = co_await LoadRawCsvFromResourceFolder(std::string(attribute.DataPath));
    }
    if (text.empty()) {
        engine::log::warning("[BlueprintReader] Unable to load " + std::string(attribute.DataPath) + " from " +
                             (attribute.IsLoadFromResource ? "resource folder" : "local folder") + "!!!");
        co_return;
    }
    entry.Reader->DeserializeFromCsv(text);
    CountReadTable();
}

// The archive's text when this table may take it; nothing when the built-in text is to be used.
std::optional<std::string> BlueprintReaderManager::ChooseText(const BlueprintReaderEntry& entry,
                                                              const RawBlueprints& listRawBlueprints) {
    const auto& attribute = *entry.Attribute;
    if (blueprintConfig.IsResourceMode() || attribute.IsLoadFromResource) {
        return std::nullopt;
    }
    auto found = listRawBlueprints.find(std::string(attribute.DataPath) + blueprintConfig.BlueprintFileType());
    if (found == listRawBlueprints.end()) {
        engine::log::warning("[BlueprintReader] Blueprint " + std::string(attribute.DataPath) +
                             " is not exists at the local folder, try to load from resource folder");
        return std::nullopt;
    }
    return found->second;
}

engine::Task<std::string> BlueprintReaderManager::LoadRawCsvFromResourceFolder(std::string dataPath) {
    co_await engine::switchToMainThread();
    std::string text;
    auto path = blueprintConfig.ResourceBlueprintPath() + dataPath;
    try {
        auto loaded = resources.loadText(path);
        if (!loaded) {
            throw std::runtime_error("The built-in resource " + path + " does not exist.");
        }
        text = std::move(*loaded);
    } catch (const std::exception& e) {
        engine::log::error("Load " + dataPath + " blueprint error!!!");
        engine::log::exception(e);
    }
    co_await engine::switchToThreadPool();
    co_return text;
}

void BlueprintReaderManager::CountReadTable() {
    std::lock_guard lock(readBlueprintProgressLock);
    ++readBlueprintProgressSignal.CurrentProgress;
    signalBus.Fire(readBlueprintProgressSignal);
}

} // namespace framework
