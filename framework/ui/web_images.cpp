/*
 * Turns an image address into a cached file with its key and pixel size. Download checks the
 * address, then the cache folder, and only then asks the web client; success and failure alike
 * reach the caller through the posting function. The same key names the file and the sprite, so a
 * later call finds an earlier download.
 */
#include "framework/ui/web_images.h"

#include "engine/prefs/data_folder.h"
#include "engine/web/web_client.h"
#include "framework/ui/image_header_size.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

namespace framework {
namespace {

// FNV-1a: stable across runs and builds, unlike std::hash, so cached files are found again.
std::uint64_t stableHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

WebTexture textureOf(const std::string& url, const std::filesystem::path& file) {
    WebTexture texture{WebImageKey(url), file, {0.0f, 0.0f}};
    if (auto size = ReadImageFileSize(file)) {
        texture.size = *size;
    }
    return texture;
}

} // namespace

std::string WebImageKey(const std::string& url) {
    // Sixteen zero-padded hex digits and the terminating null fill this exactly.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stableHash(url)));
    return std::string("web-image-") + hex;
}

void EngineWebImages::Download(const std::string& url, Done done) {
    // Copied so that the completion callback below captures nothing of this object, which may be
    // gone when the transfer ends.
    auto post = postToMain_;
    if (!engine::WebClient::isAllowedUrl(url)) {
        post([done = std::move(done)] { done(std::nullopt, "only http and https addresses are loaded"); });
        return;
    }
    const auto target = cacheFolder_ / WebImageKey(url);
    std::error_code error;
    // The error-code overload does not throw; a check that fails counts as not cached and leads to
    // a download.
    if (std::filesystem::is_regular_file(target, error)) {
        post([done = std::move(done), texture = textureOf(url, target)] { done(texture, {}); });
        return;
    }
    try {
        engine::ensureFolder(cacheFolder_);
    } catch (const std::exception& failure) {
        post([done = std::move(done), text = std::string(failure.what())] { done(std::nullopt, text); });
        return;
    }
    client_.download(url, target, {}, [post, done = std::move(done), url, target](engine::DownloadResult result) {
        post([done, url, target, result = std::move(result)] {
            if (result.succeeded()) {
                done(textureOf(url, target), {});
            } else {
                done(std::nullopt, result.error.empty() ? "download failed" : result.error);
            }
        });
    });
}

} // namespace framework
