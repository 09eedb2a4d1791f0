#pragma once

#include "engine/tasks/task.h"
#include "framework/di/container.h"

#include <memory>
#include <optional>
#include <string>

namespace framework {

// Sprites among the application's assets. The asset store can implement this once it exists; a sprite is named by
// its key, which is what an Image draws.
class ISpriteAssets {
public:
    virtual ~ISpriteAssets() = default;
    // The sprite for the key, or nothing when there is none; a failed load throws.
    virtual engine::Task<std::optional<std::string>> LoadSprite(const std::string& key) = 0;
};

// Gives screens and cells their pictures, falling back to "None_Texture" for a sprite that cannot be had.
class LoadImageHelper {
public:
    using Dependencies = di::Deps<ISpriteAssets>;
    explicit LoadImageHelper(std::shared_ptr<ISpriteAssets> assets) : assets_(std::move(assets)) {}

    engine::Task<std::string> LoadLocalSprite(std::string key);

private:
    std::shared_ptr<ISpriteAssets> assets_;
};

} // namespace framework
