/*
 * Supplies sprite keys from the asset store or from web addresses. A web request looks in the
 * sprite cache, then the texture cache, and then joins or starts a download. DownloadingOperation
 * holds one shared operation per address, and its finish call resumes the coroutines waiting on
 * it. A successful texture is cached and registered as a sprite, and the key travels back up to
 * the caller. The overload that takes an image also hides it during the download and fades it in
 * afterwards.
 */
#include "framework/ui/load_image_helper.h"

#include "engine/core/engine.h"
#include "engine/tasks/cancellation.h"
#include "framework/pool/object_pool_manager.h"

#include <coroutine>
#include <stdexcept>
#include <vector>

namespace framework {

// One request of an address, shared by every caller that waits for it; resumed on the main thread.
struct LoadImageHelper::DownloadOperation {
    bool finished = false;
    std::optional<WebTexture> texture;
    std::string error;
    std::vector<std::coroutine_handle<>> waiting;

    // Stores the result before resuming anyone, because await_resume reads it from the operation.
    void finish(std::optional<WebTexture> result, std::string text) {
        finished = true;
        texture = std::move(result);
        error = std::move(text);
        // The list is moved out first, so a resumed coroutine that touches waiting cannot disturb
        // this loop.
        auto resumed = std::move(waiting);
        for (auto handle : resumed) {
            handle.resume();
        }
    }

    struct Awaiter {
        std::shared_ptr<DownloadOperation> operation;
        // An operation that has already finished does not suspend its caller, which matters when
        // the download callback runs before the caller gets to wait: no later finish would resume
        // it.
        bool await_ready() const noexcept { return operation->finished; }
        void await_suspend(std::coroutine_handle<> handle) { operation->waiting.push_back(handle); }
        std::optional<WebTexture> await_resume() const { return operation->texture; }
    };
};

LoadImageHelper::LoadImageHelper(std::shared_ptr<ISpriteAssets> assets, std::shared_ptr<ILogService> log,
                                 std::shared_ptr<IWebImages> web)
    : assets_(std::move(assets)), log_(std::move(log)), web_(std::move(web)) {}

LoadImageHelper::~LoadImageHelper() = default;

engine::Task<std::string> LoadImageHelper::LoadLocalSprite(std::string key) {
    std::optional<std::string> sprite;
    try {
        auto loading = assets_->LoadSprite(key);
        sprite = co_await loading;
    } catch (const engine::OperationCanceled&) {
        // This handler must stay ahead of the catch-all below, which would otherwise turn a
        // cancellation into a fallback load.
        throw; // the store closed: there is nothing to fall back on
    } catch (...) {
        sprite.reset(); // any failure falls back like a missing sprite
    }
    if (sprite) {
        co_return *sprite;
    }
    auto fallback = assets_->LoadSprite("None_Texture");
    // This load sits outside the try block, so its own failure reaches the caller instead of
    // falling back again.
    std::optional<std::string> none = co_await fallback;
    if (!none) {
        throw std::runtime_error("The sprite None_Texture is missing");
    }
    co_return *none;
}

// The image must be alive when the call begins; after the first wait it is reached only through a
// weak reference, since its object may be destroyed meanwhile.
engine::Task<void> LoadImageHelper::LoadSpriteFromUrl(engine::Image& image, std::string url,
                                                      std::function<void(engine::Image*)> onLoadingIcon) {
    if (auto cached = CachedSprite(url)) {
        image.spriteKey = *cached;
        co_return;
    }
    if (HasDownloadOperation(url)) {
        co_return; // the call that started it fills its own image
    }
    auto download = DownloadSpriteInternal(url);
    engine::Weak<engine::Image> target(&image);
    // The aspect flag and alpha are saved before they are overwritten. An image with alpha 0.8
    // goes to 0 while loading and fades back to 0.8 at the end.
    const bool keptAspect = image.preserveAspect;
    const float alpha = image.color.a;
    image.preserveAspect = true;
    image.color.a = 0.0f;
    engine::GameObject* icon = nullptr;
    // Without a pool there is no loading icon, and the rest of the load goes on with a null icon.
    if (pool_) {
        icon = co_await pool_->Spawn(iconLoadingAssetPath, engine::Weak<engine::GameObject>(&image.gameObject()),
                                     engine::Vector3{0.0f}, engine::identityRotation());
    }
    // Held weakly because the icon may be destroyed during the download, for instance together
    // with the image it was spawned under.
    engine::Weak<engine::GameObject> iconObject(icon);
    if (onLoadingIcon && icon) {
        onLoadingIcon(icon->getComponent<engine::Image>());
    }
    std::optional<std::string> sprite = co_await download;
    // Both conditions are needed: the download may have given no sprite, or the image may have
    // gone while it ran.
    if (!sprite || !target) {
        co_return;
    }
    if (iconObject && pool_) {
        pool_->Recycle(*iconObject);
    }
    target->preserveAspect = keptAspect;
    target->spriteKey = *sprite;
    // The accessors capture the weak reference by value because the tween goes on after this
    // coroutine has ended and its locals are gone.
    auto get = [target] { return target->color.a; };
    auto set = [target](const float& a) { target->color.a = a; };
    // The predicate tells the tween whether the image still exists, as both accessors dereference
    // it.
    target->engine().tweens().to(get, set, alpha, 0.5).setTarget(std::function<bool()>([target] {
        return static_cast<bool>(target);
    }));
}

engine::Task<std::optional<std::string>> LoadImageHelper::LoadSpriteFromUrl(std::string url) {
    if (auto cached = CachedSprite(url)) {
        co_return cached;
    }
    co_return co_await DownloadSpriteInternal(url);
}

engine::Task<std::optional<std::string>> LoadImageHelper::DownloadSpriteInternal(std::string url) {
    std::optional<WebTexture> texture = co_await LoadTextureFromUrl(url);
    if (!texture) {
        co_return std::nullopt;
    }
    std::string sprite = CreateSpriteFromTexture(*texture);
    // emplace keeps an entry that is already there, such as the one LoadTextureFromUrl makes after
    // a download.
    spriteCache.emplace(url, sprite);
    co_return sprite;
}

engine::Task<std::optional<WebTexture>> LoadImageHelper::LoadTextureFromUrl(std::string url) {
    if (auto cached = CachedTexture(url)) {
        co_return cached;
    }
    std::optional<WebTexture> texture = co_await DownloadTextureFromUrlInternal(url);
    if (!texture) {
        logError("LoadTextureFromUrl " + url + " - Null texture");
        co_return std::nullopt;
    }
    // Callers that shared one download each arrive here; the first stores the texture and the
    // later ones leave it as it is.
    textureCache.emplace(url, *texture);
    CacheSpriteWhenDownloadTextextComplete(url, texture);
    co_return texture;
}

// Returns nothing when there is no web service, when the download gives no texture or when a
// standard exception is thrown, so callers test the result instead of catching.
engine::Task<std::optional<WebTexture>> LoadImageHelper::DownloadTextureFromUrlInternal(std::string url) {
    if (!web_) {
        co_return std::nullopt;
    }
    try {
        auto found = DownloadingOperation.find(url);
        std::shared_ptr<DownloadOperation> operation;
        if (found != DownloadingOperation.end()) {
            operation = found->second;
        } else {
            operation = std::make_shared<DownloadOperation>();
            // Entered in the map before the download starts, so a request for the same address
            // made from then on finds this operation and waits on it.
            DownloadingOperation.emplace(url, operation);
            // The callback shares ownership of the operation, so the operation outlives the map
            // entry if that is removed first.
            web_->Download(url, [operation](std::optional<WebTexture> texture, std::string error) {
                operation->finish(std::move(texture), std::move(error));
            });
        }
        // Named first: g++ 12 frees a temporary awaiter inside a co_await expression twice.
        DownloadOperation::Awaiter awaiter{operation};
        std::optional<WebTexture> texture = co_await awaiter;
        if (texture) {
            auto current = DownloadingOperation.find(url);
            // Several waiters resume from one operation. The first removes the entry; the identity
            // check stops a later one from removing a newer operation that has since been stored
            // under the same address.
            if (current != DownloadingOperation.end() && current->second == operation) {
                DownloadingOperation.erase(current);
            }
            co_return texture;
        }
        logError(operation->error);
    } catch (const std::exception& failure) {
        if (log_) {
            log_->Exception(failure);
        }
    }
    co_return std::nullopt;
}

void LoadImageHelper::CacheSpriteWhenDownloadTextextComplete(const std::string& url,
                                                             const std::optional<WebTexture>& texture) {
    if (url.empty() || !texture) {
        return;
    }
    // The check comes before CreateSpriteFromTexture so that a sprite already cached is not
    // registered again from here.
    if (spriteCache.count(url) == 0) {
        spriteCache.emplace(url, CreateSpriteFromTexture(*texture));
    }
}

// The texture's key doubles as the sprite's key, and it is returned even without a web service to
// register it with.
std::string LoadImageHelper::CreateSpriteFromTexture(const WebTexture& texture) {
    if (web_) {
        web_->RegisterSprite(texture);
    }
    return texture.key;
}

std::optional<std::string> LoadImageHelper::CachedSprite(const std::string& url) const {
    auto found = spriteCache.find(url);
    return found == spriteCache.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<WebTexture> LoadImageHelper::CachedTexture(const std::string& url) const {
    auto found = textureCache.find(url);
    return found == textureCache.end() ? std::nullopt : std::optional<WebTexture>(found->second);
}

void LoadImageHelper::logError(const std::string& text) const {
    if (log_) {
        log_->Error(text);
    }
}

} // namespace framework
