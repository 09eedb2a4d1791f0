#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The sprites the game's pictures load by key (resources/Sprites/sprites.json): each is a flat placeholder of one
// size, drawn with its key. A key the catalogue lacks falls back to None_Texture when it is loaded.
struct SpriteCatalogue {
    engine::Vector2 size{128.0f, 128.0f};
    std::vector<std::string> keys;

    // Throws std::runtime_error naming what is wrong: not JSON, no "sprites" list, a key that is not a non-empty
    // string or comes twice, a size that is not two positive numbers.
    static SpriteCatalogue Parse(std::string_view json);
};

} // namespace game
