#include "framework/ui/load_image_helper.h"

#include <stdexcept>

namespace framework {

engine::Task<std::string> LoadImageHelper::LoadLocalSprite(std::string key) {
    std::optional<std::string> sprite;
    try {
        auto loading = assets_->LoadSprite(key);
        sprite = co_await loading;
    } catch (...) {
        sprite.reset(); // any failure falls back like a missing sprite
    }
    if (sprite) {
        co_return *sprite;
    }
    auto fallback = assets_->LoadSprite("None_Texture");
    std::optional<std::string> none = co_await fallback;
    if (!none) {
        throw std::runtime_error("The sprite None_Texture is missing");
    }
    co_return *none;
}

} // namespace framework
