/*
 * Provides the lower-case form in which control paths are compared.
 */
#include "engine/input/control_path.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string normalizeControlPath(std::string_view path) {
    std::string out(path);
    // tolower needs a non-negative value, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The suffix match is case-sensitive, so pass a normalized path.
bool isDeltaControlPath(std::string_view normalizedPath) {
    return normalizedPath.ends_with("/delta") || normalizedPath.ends_with("/scroll");
}

} // namespace engine
