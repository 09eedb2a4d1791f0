/*
 * Lower-cases ASCII capitals in one pass, with an underscore before each except at the start.
 */
#include "framework/reflection/string_extension.h"

namespace framework::StringExtension {

std::string ToSnakeCase(std::string_view text) {
    std::string out;
    // Covers the worst case: n capitals give 2n - 1 characters.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) {
            out += '_';
        }
        out += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

} // namespace framework::StringExtension
