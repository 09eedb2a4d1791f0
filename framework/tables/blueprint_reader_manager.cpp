/*
 * Brings the text of each table from an archive or from the built-in resources to its reader.
 * LoadBlueprint drives it: in archive mode LoadArchive asks for the current address and hash,
 * downloads if the cached file differs, and unzips into a map from file name to text.
 * ReadAllBlueprint then starts one task per reader, and each picks its text from that map or from
 * the resources. An empty map is therefore the signal for built-in texts. Work hops between the
 * main thread, used for resources and saved data, and pool threads, used for unzipping and
 * parsing.
 */
#include "framework/tables/blueprint_reader_manager.h"

#include "engine/tasks/cancellation.h"
#include "engine/tasks/threading.h"
#include "engine/tasks/when_all.h"
#include "engine/zip/zip_reader.h"
#include "framework/reflection/md5_utils.h"
#include "framework/tables/text_encoding.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace framework {

namespace {

// A table archive holds a few CSV texts; these bound what a hostile or broken one can make us unpack.
constexpr engine::ZipLimits ArchiveLimits{1000, 64ull * 1024 * 1024};

// The size check comes first because it keeps the start of the compared tail inside the text: for
// "Items.CSV" and ".csv" the last 4 characters are compared. The casts matter since std::tolower
// is undefined for negative char values.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// The error_code overload turns a failed query into false instead of an exception. A folder at
// this path also counts as no file.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A missing file gives an empty string, which can't equal a real hash. Callers that accept an
// empty expected hash would lose that distinction, so IsCachedBlueprintUpToDate rejects one
// beforehand.
std::string HashOfFile(const std::string& path) {
    return FileExists(path) ? MD5Utils::GetMD5HashFromFile(path) : std::string();
}

} // namespace

BlueprintReaderManager::BlueprintReaderManager(
    std::shared_ptr<SignalBus> signalBus, std::shared_ptr<ILogService> logService,
    std::shared_ptr<IHandleUserDataServices> handleUserDataServices, std::shared_ptr<BlueprintConfig> blueprintConfig,
    std::shared_ptr<FetchBlueprintInfo> fetchBlueprintInfo, std::shared_ptr<BlueprintDownloader> blueprintDownloader,
    std::shared_ptr<const engine::Resources> resources, std::vector<BlueprintReaderEntry> blueprintReaders)
    : signalBus(std::move(signalBus)), logService(std::move(logService)),
      handleUserDataServices(std::move(handleUserDataServices)), blueprintConfig(std::move(blueprintConfig)),
      fetchBlueprintInfo(std::move(fetchBlueprintInfo)), blueprintDownloader(std::move(blueprintDownloader)),
      resources(std::move(resources)), blueprintReaders(std::move(blueprintReaders)) {}

engine::Task<void> BlueprintReaderManager::LoadBlueprint() {
    logService->Log("[BlueprintReader] Start loading");
    // The read tasks hold references to this map, so it has to live in this frame until
    // ReadAllBlueprint has been awaited.
    RawBlueprints listRawBlueprints;
    if (blueprintConfig->IsResourceMode()) {
        // There is nothing to download in this mode, so download progress is reported as complete
        // at once.
        LoadBlueprintDataProgressSignal loaded;
        loaded.SetPercent(1.0f);
        signalBus->Fire(loaded);
    } else {
        try {
            listRawBlueprints = co_await LoadArchive();
        } catch (const engine::OperationCanceled&) {
            throw; // the engine is going: nothing more is to be loaded or announced
        } catch (const std::exception& e) {
            logService->Exception(e, "[BlueprintReader] The blueprint archive cannot be used, loading the built-in "
                                     "blueprints");
            listRawBlueprints.clear();
        }
        // A failed archive step can end on a worker; the read reports' first fire belongs on the main thread.
        co_await engine::switchToMainThread();
    }
    // A failed read is logged here and the success signal still goes out below. It tells listeners
    // that loading has ended, not that every table is full.
    try {
        co_await ReadAllBlueprint(listRawBlueprints);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        logService->Exception(e);
    }
    co_await engine::switchToMainThread();
    logService->Log("[BlueprintReader] All blueprint are loaded");
    signalBus->Fire(LoadBlueprintDataSucceedSignal{});
}

// The archive steps, in order; any failure leaves the saved info as it was.
engine::Task<BlueprintReaderManager::RawBlueprints> BlueprintReaderManager::LoadArchive() {
    // Network time is real time, whatever clock the frames run on.
    const auto started = std::chrono::steady_clock::now();
    // A negative setting becomes a budget of zero, and 2.5 s becomes 2500 ms. With zero, a cached
    // archive that is up to date can still be used, but no download starts.
    const std::chrono::milliseconds budget(
        static_cast<std::int64_t>(std::max(blueprintConfig->startupDownloadSeconds, 0.0) * 1000.0));
    auto fetchUri = blueprintConfig->FetchBlueprintUri();
    auto newBlueprintInfo = co_await fetchBlueprintInfo->GetBlueprintInfo(fetchUri);
    BlueprintInfoData info = *newBlueprintInfo;
    bool upToDate = co_await IsCachedBlueprintUpToDate(info.Url, info.Hash);
    if (!upToDate) {
        // The budget also pays for the info request and the hash check: with 5 s allowed and 1.2 s
        // spent, the download gets 3.8 s.
        const auto left =
            budget - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (left <= std::chrono::milliseconds::zero()) {
            throw std::runtime_error(fmt::format("The blueprint download did not start within {0} s",
                                                 blueprintConfig->startupDownloadSeconds));
        }
        blueprintDownloader->timeout = left;
        // An exception here skips the unzip step, so an older archive still in the cache is not
        // read and the built-in texts are used.
        co_await DownloadBlueprint(info.Url, info.Hash);
    }
    auto zipPath = blueprintConfig->BlueprintZipFilepath();
    // UnzipBlueprint returns an empty map for a missing file, which would pass for a successful
    // load and get its info saved. Here the absence is made a failure.
    if (!FileExists(zipPath)) {
        throw std::runtime_error("No blueprint archive at " + zipPath);
    }
    auto raw = co_await UnzipBlueprint();
    co_await engine::switchToMainThread();
    // Saved only once the archive has been read, so a broken one is fetched again on the next start.
    SaveBlueprintInfo(info);
    co_return raw;
}

void BlueprintReaderManager::SaveBlueprintInfo(const BlueprintInfoData& info) {
    // The storage keeps the first object it was given for a class, so the saved one is updated in place.
    auto saved = handleUserDataServices->Load<BlueprintInfoData>();
    saved->Version = info.Version;
    saved->Hash = info.Hash;
    saved->Url = info.Url;
    handleUserDataServices->Save(saved, true);
}

engine::Task<bool> BlueprintReaderManager::IsCachedBlueprintUpToDate(std::string url, std::string hash) {
    auto saved = handleUserDataServices->Load<BlueprintInfoData>();
    // Without an address and a hash nothing is known about the archive, whatever is cached.
    if (url.empty() || hash.empty()) {
        co_return false;
    }
    // The address is compared first, so the file is hashed only when the address matches. Both are
    // exact string comparisons, so letter case counts.
    co_return saved->Url == url&& HashOfFile(blueprintConfig->BlueprintZipFilepath()) == hash;
}

engine::Task<void> BlueprintReaderManager::DownloadBlueprint(std::string blueprintDownloadLink,
                                                             std::string expectedHash) {
    // One signal object serves all download reports, and the callback shares its ownership. The
    // report of 0 is fired here, before the transfer; the later ones are fired from the callback
    // on the transferring thread.
    auto progress = std::make_shared<LoadBlueprintDataProgressSignal>();
    progress->SetPercent(0.0f);
    signalBus->Fire(*progress);
    auto zipPath = blueprintConfig->BlueprintZipFilepath();
    auto downloadPath = zipPath + ".download";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(zipPath).parent_path(), error);
    // Named rather than a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    BlueprintDownloader::DownloadProgress onProgress = [this, progress](std::int64_t received, std::int64_t total) {
        // An unknown total gives no fraction; the report after the last byte does.
        if (total > 0) {
            // The division is done in double before narrowing: 16 MiB of 64 MiB gives 0.25.
            progress->SetPercent(static_cast<float>(static_cast<double>(received) / static_cast<double>(total)));
            signalBus->Fire(*progress);
        }
    };
    co_await blueprintDownloader->DownloadBlueprintAsync(blueprintDownloadLink, downloadPath, onProgress);
    auto hash = HashOfFile(downloadPath);
    if (hash != expectedHash) {
        // The error_code overload keeps a failed removal from replacing the hash mismatch as the
        // reported cause.
        std::filesystem::remove(downloadPath, error);
        throw std::runtime_error(fmt::format("The blueprint archive from {0} has the hash {1}, expected {2}",
                                             blueprintDownloadLink, hash, expectedHash));
    }
    // Both names are in the same folder, so this is a move that replaces any older archive, which
    // stays untouched until the new one has passed the hash check. This overload throws on
    // failure.
    std::filesystem::rename(downloadPath, zipPath);
}

engine::Task<BlueprintReaderManager::RawBlueprints> BlueprintReaderManager::UnzipBlueprint() {
    co_await engine::switchToThreadPool();
    RawBlueprints raw;
    auto zipPath = blueprintConfig->BlueprintZipFilepath();
    if (FileExists(zipPath)) {
        engine::ZipReader reader(ArchiveLimits);
        if (!reader.open(zipPath)) {
            throw std::runtime_error("The blueprint archive " + zipPath + " cannot be opened: " + reader.error());
        }
        const auto& entries = reader.entries();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const auto& name = entries[index].name;
            // This check and the link check come before the file type filter, so one bad entry
            // rejects the whole archive even if it isn't a table.
            if (!engine::ZipReader::isSafeEntryName(name)) {
                throw std::runtime_error("The blueprint archive holds the unsafe entry name '" + name + "'");
            }
            // A link's data is its target's name: read as a table it would replace the table with that name.
            if (entries[index].isLink()) {
                throw std::runtime_error("The blueprint archive holds the unsafe entry '" + name +
                                         "', a symbolic link");
            }
            // Folders and files of other types are passed over without failing the archive.
            if (entries[index].isFolder() || !EndsWithIgnoringCase(name, blueprintConfig->BlueprintFileType())) {
                continue;
            }
            auto text = reader.read(index);
            if (!text) {
                throw std::runtime_error("The blueprint archive entry " + name + " cannot be read: " + reader.error());
            }
            // "tables/Items.csv" becomes "Items.csv". Without a slash rfind gives npos, and adding
            // 1 wraps to 0, so the whole name is kept.
            auto fileName = name.substr(name.rfind('/') + 1);
            std::string decoded;
            try {
                decoded = DecodeTableText(std::move(*text));
            } catch (const std::exception& e) {
                throw std::runtime_error("The blueprint archive entry " + name + " cannot be read: " + e.what());
            }
            // Folders are dropped from the key, so "a/Items.csv" and "b/Items.csv" collide.
            // Failing avoids letting the entry order decide which text a table gets.
            if (!raw.emplace(fileName, std::move(decoded)).second) {
                throw std::runtime_error("The blueprint archive holds " + fileName + " twice");
            }
        }
    }
    co_return raw;
}

engine::Task<void> BlueprintReaderManager::ReadAllBlueprint(const RawBlueprints& listRawBlueprints) {
    auto zipPath = blueprintConfig->BlueprintZipFilepath();
    if (!FileExists(zipPath)) {
        logService->Warning("[BlueprintReader] " + zipPath + " is not exists!!!, Continue load from resource");
    }
    {
        // The counters are reset before any read task is created, so no table's count can be lost
        // to the reset.
        std::lock_guard lock(readBlueprintProgressLock);
        readBlueprintProgressSignal.MaxBlueprint = static_cast<int>(blueprintReaders.size());
        readBlueprintProgressSignal.CurrentProgress = 0;
        signalBus->Fire(readBlueprintProgressSignal);
    }
    std::vector<engine::Task<void>> reads;
    reads.reserve(blueprintReaders.size());
    for (const auto& entry : blueprintReaders) {
        // The entry is copied into the task, but the map is passed by reference and the reader by
        // pointer; both must outlive the whenAll below.
        reads.push_back(OpenReadBlueprint(entry, listRawBlueprints));
    }
    co_await engine::whenAll(std::move(reads));
}

engine::Task<void> BlueprintReaderManager::OpenReadBlueprint(BlueprintReaderEntry entry,
                                                             const RawBlueprints& listRawBlueprints) {
    co_await engine::switchToThreadPool();
    if (!entry.Attribute) {
        logService->Warning(
            fmt::format("[BlueprintReader] Class {0} does not have BlueprintReaderAttribute yet", entry.ClassName));
        co_return;
    }
    const auto& attribute = *entry.Attribute;
    // Tables of server scope are skipped without a warning and are not counted as read.
    if (attribute.Scope == BlueprintScope::Server) {
        co_return;
    }
    // g++ 12 mishandles co_await inside a conditional expression, so the choice is spelled out.
    std::string text;
    // ChooseText returns a copy, so moving from it leaves the map intact. The tasks search the map
    // at the same time without a lock, which holds only while nobody changes it.
    if (auto archived = ChooseText(entry, listRawBlueprints)) {
        text = std::move(*archived);
    } else {
        // This goes through the main thread and comes back on a worker, so the parsing below runs
        // on a worker whichever source was chosen.
        text = co_await LoadRawCsvFromResourceFolder(std::string(attribute.DataPath));
    }
    // Empty text means either a resource that failed to load, already logged, or an empty archive
    // entry, for which the built-in text is not tried.
    if (text.empty()) {
        logService->Warning("[BlueprintReader] Unable to load " + std::string(attribute.DataPath) + " from " +
                            (attribute.IsLoadFromResource ? "resource folder" : "local folder") + "!!!");
        co_return;
    }
    // An exception from the reader ends this task before the table is counted.
    entry.Reader->DeserializeFromCsv(text);
    CountReadTable();
}

// The archive's text when this table may take it; nothing when the built-in text is to be used.
std::optional<std::string> BlueprintReaderManager::ChooseText(const BlueprintReaderEntry& entry,
                                                              const RawBlueprints& listRawBlueprints) {
    const auto& attribute = *entry.Attribute;
    if (blueprintConfig->IsResourceMode() || attribute.IsLoadFromResource) {
        return std::nullopt;
    }
    // The key must match exactly: a DataPath of "Items" with the file type ".csv" looks for
    // "Items.csv", the folderless name stored by UnzipBlueprint.
    auto found = listRawBlueprints.find(std::string(attribute.DataPath) + blueprintConfig->BlueprintFileType());
    if (found == listRawBlueprints.end()) {
        logService->Warning("[BlueprintReader] Blueprint " + std::string(attribute.DataPath) +
                            " is not exists at the local folder, try to load from resource folder");
        return std::nullopt;
    }
    return found->second;
}

engine::Task<std::string> BlueprintReaderManager::LoadRawCsvFromResourceFolder(std::string dataPath) {
    co_await engine::switchToMainThread();
    std::string text;
    auto path = blueprintConfig->ResourceBlueprintPath() + dataPath;
    try {
        auto loaded = resources->loadText(path);
        if (!loaded) {
            // Thrown so that a missing resource is logged by the same handler as a failing load;
            // neither leaves this method.
            throw std::runtime_error("The built-in resource " + path + " does not exist.");
        }
        text = std::move(*loaded);
    } catch (const std::exception& e) {
        logService->Error("Load " + dataPath + " blueprint error!!!");
        logService->Exception(e);
    }
    // Placed after the handler so that success and failure both resume on a worker; C++ does not
    // allow co_await inside a catch block.
    co_await engine::switchToThreadPool();
    co_return text;
}

void BlueprintReaderManager::CountReadTable() {
    // Counting and firing under one lock keeps the reports in order, so 5 is never announced
    // before 4. Skipped, empty and failed tables don't get here: with 10 readers, 2 of them server
    // scope, the count ends at 8 of 10.
    std::lock_guard lock(readBlueprintProgressLock);
    ++readBlueprintProgressSignal.CurrentProgress;
    signalBus->Fire(readBlueprintProgressSignal);
}

} // namespace framework
