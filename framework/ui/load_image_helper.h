#pragma once

#include "engine/tasks/task.h"
#include "engine/ui/graphic.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"
#include "framework/ui/web_images.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace framework {

// Sprites among the application's assets. The asset store can implement this once it exists; a sprite is named by
// its key, which is what an Image draws.
class ObjectPoolManager;

class ISpriteAssets {
public:
    virtual ~ISpriteAssets() = default;
    // The sprite for the key, or nothing when there is none; a failed load throws.
    virtual engine::Task<std::optional<std::string>> LoadSprite(const std::string& key) = 0;
};

// Gives screens and cells their pictures, falling back to "None_Texture" for a sprite that cannot be had, and
// downloads pictures by web address, one request per address, cached for the whole run. Without a log or web
// images the web forms yield nothing. Main thread only.
class LoadImageHelper {
public:
    using Dependencies = di::Deps<ISpriteAssets, ILogService, IWebImages>;
    explicit LoadImageHelper(std::shared_ptr<ISpriteAssets> assets, std::shared_ptr<ILogService> log = nullptr,
                             std::shared_ptr<IWebImages> web = nullptr);
    ~LoadImageHelper();
    LoadImageHelper(const LoadImageHelper&) = delete;
    LoadImageHelper& operator=(const LoadImageHelper&) = delete;

    engine::Task<std::string> LoadLocalSprite(std::string key);

    // Shows the pooled "LoadingIcon" on the image, hidden meanwhile, until the picture arrives and fades in; on
    // failure the icon stays. Needs the object pool (SetObjectPool).
    engine::Task<void> LoadSpriteFromUrl(engine::Image& image, std::string url,
                                         std::function<void(engine::Image*)> onLoadingIcon = {});
    engine::Task<std::optional<std::string>> LoadSpriteFromUrl(std::string url);
    engine::Task<std::optional<WebTexture>> LoadTextureFromUrl(std::string url);
    engine::Task<std::optional<std::string>> DownloadSpriteInternal(std::string url);
    engine::Task<std::optional<WebTexture>> DownloadTextureFromUrlInternal(std::string url);
    void CacheSpriteWhenDownloadTextextComplete(const std::string& url, const std::optional<WebTexture>& texture);
    std::string CreateSpriteFromTexture(const WebTexture& texture);

    void SetObjectPool(std::shared_ptr<ObjectPoolManager> pool) { pool_ = std::move(pool); }

    std::optional<std::string> CachedSprite(const std::string& url) const;
    std::optional<WebTexture> CachedTexture(const std::string& url) const;
    // A failed address keeps its finished operation, so it is never requested again.
    bool HasDownloadOperation(const std::string& url) const { return DownloadingOperation.count(url) != 0; }

private:
    struct DownloadOperation;

    void logError(const std::string& text) const;

    std::shared_ptr<ISpriteAssets> assets_;
    std::shared_ptr<ILogService> log_;
    std::shared_ptr<IWebImages> web_;
    std::shared_ptr<ObjectPoolManager> pool_;
    const std::string iconLoadingAssetPath = "LoadingIcon";
    std::map<std::string, std::string> spriteCache;
    std::map<std::string, WebTexture> textureCache;
    std::map<std::string, std::shared_ptr<DownloadOperation>> DownloadingOperation;
};

} // namespace framework
