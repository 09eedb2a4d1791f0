#pragma once

#include "engine/core/math.h"
#include "engine/web/async_web_client.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace framework {

// A downloaded picture: the sprite key made for its address, the cached file and its pixel size (zero when
// the file's header could not be read).
struct WebTexture {
    std::string key;
    std::filesystem::path file;
    engine::Vector2 size{0.0f, 0.0f};
};

// The sprite key and cache file name of an address: a hash of it, so the address never becomes a path.
std::string WebImageKey(const std::string& url);

// Where LoadImageHelper gets pictures from the web and hands them to the sprite store.
class IWebImages {
public:
    using Done = std::function<void(std::optional<WebTexture>, std::string error)>;
    virtual ~IWebImages() = default;
    // Calls `done` later on the main thread, with the texture or the error text.
    virtual void Download(const std::string& url, Done done) = 0;
    virtual void RegisterSprite(const WebTexture& texture) = 0;
};

// Downloads with the engine's web client into a cache folder (normally under the data folder). A file
// already in the folder is used without a request, so a picture is fetched once across runs.
class EngineWebImages : public IWebImages {
public:
    using PostToMain = std::function<void(std::function<void()>)>;
    using AddSprite = std::function<void(const std::string& key, engine::Vector2 size)>;

    EngineWebImages(engine::AsyncWebClient& client, std::filesystem::path cacheFolder, PostToMain postToMain,
                    AddSprite addSprite)
        : client_(client), cacheFolder_(std::move(cacheFolder)), postToMain_(std::move(postToMain)),
          addSprite_(std::move(addSprite)) {}

    void Download(const std::string& url, Done done) override;
    void RegisterSprite(const WebTexture& texture) override { addSprite_(texture.key, texture.size); }

private:
    engine::AsyncWebClient& client_;
    std::filesystem::path cacheFolder_;
    PostToMain postToMain_;
    AddSprite addSprite_;
};

} // namespace framework
