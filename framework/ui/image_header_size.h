#pragma once

#include "engine/core/math.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace framework {

// The pixel size written in a PNG or JPEG header, read without decoding the picture; nothing for other
// formats or a damaged header.
std::optional<engine::Vector2> ReadImageHeaderSize(std::string_view bytes);
std::optional<engine::Vector2> ReadImageFileSize(const std::filesystem::path& file);

} // namespace framework
