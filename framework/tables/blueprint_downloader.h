#pragma once

#include "engine/tasks/task.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace framework {

// Downloads the table archive into a file.
class BlueprintDownloader {
public:
    using Dependencies = di::Deps<ILogService>;
    using DownloadProgress = std::function<void(std::int64_t bytesReceived, std::int64_t totalBytesToReceive)>;

    // A download never grows beyond this; the archive holds a few CSV texts.
    static constexpr std::uint64_t MaxArchiveBytes = 64ull * 1024 * 1024;

    explicit BlueprintDownloader(std::shared_ptr<ILogService> logService) : logService(std::move(logService)) {}
    virtual ~BlueprintDownloader() = default;

    // Replaces filePath only when the whole archive arrived. An address that is not http(s) is logged and fails
    // at once; a failed transfer fails the task. Progress is reported on the worker doing the transfer.
    virtual engine::Task<void> DownloadBlueprintAsync(std::string blueprintDownloadUrl, std::string filePath,
                                                      DownloadProgress onDownloadProgress);

    // The whole transfer, connection included; the table loader sets what is left of its start-up budget.
    std::chrono::milliseconds timeout{30000};

private:
    std::shared_ptr<ILogService> logService;
};

} // namespace framework
