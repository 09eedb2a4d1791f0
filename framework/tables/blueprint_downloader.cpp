/*
 * Checks the address, runs the blocking transfer on a pool thread and brings its result back to
 * the main thread, ending in a plain return or an exception.
 */
#include "framework/tables/blueprint_downloader.h"

#include "engine/tasks/threading.h"
#include "engine/web/web_client.h"

#include <optional>
#include <stdexcept>

namespace framework {

engine::Task<void> BlueprintDownloader::DownloadBlueprintAsync(std::string blueprintDownloadUrl, std::string filePath,
                                                               DownloadProgress onDownloadProgress) {
    if (!engine::WebClient::isAllowedUrl(blueprintDownloadUrl)) {
        std::invalid_argument error("The blueprint download address '" + blueprintDownloadUrl +
                                    "' is not an http or https address.");
        logService->Exception(error);
        throw error;
    }
    co_await engine::switchToThreadPool();
    engine::DownloadOptions options;
    options.maxBytes = MaxArchiveBytes;
    options.timeout = timeout;
    // Calling an empty std::function throws, so the hook is set only when the caller gave a
    // callback.
    if (onDownloadProgress) {
        // The reference stays valid because the callback is a parameter kept in this coroutine's
        // frame, and download() gives its result only once the transfer has ended.
        options.onProgress = [&onDownloadProgress](std::uint64_t received, std::uint64_t total) {
            onDownloadProgress(static_cast<std::int64_t>(received), static_cast<std::int64_t>(total));
        };
    }
    auto result = engine::WebClient().download(blueprintDownloadUrl, filePath, options);
    co_await engine::switchToMainThread();
    if (!result.succeeded()) {
        throw std::runtime_error("The blueprint download from " + blueprintDownloadUrl + " failed: status " +
                                 std::to_string(result.status) + " " + result.error);
    }
}

} // namespace framework
