#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace apptemplate {

namespace AssetKeys {
// The key form of a level asset.
inline constexpr std::string_view LevelPath = "Level {0}";
} // namespace AssetKeys

namespace GameAssetUtil {
// The sprite key of an item's icon.
inline std::string GetItemIconName(std::int32_t itemId) {
    return fmt::format("{0}Icon", itemId);
}
} // namespace GameAssetUtil

} // namespace apptemplate
