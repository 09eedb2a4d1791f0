/*
 * Measures bracket nesting in one pass with counters and turns too great a depth into a message or
 * an exception. Each check passes its limit down as the scan's stop, so the scan ends at the first
 * bracket that is too deep.
 */
#include "engine/json/json_limits.h"

#include <fmt/format.h>
#include <stdexcept>

namespace engine::json {

// For [[1],{"a":"]"}] the depth runs 1, 2, 1, 2, 1, 0 and the result is 2.
std::size_t nestingDepth(std::string_view text, std::size_t stopAbove) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character, a quote included, never ends the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > stopAbove) {
                    return deepest;
                }
            }
            break;
        case ']':
        case '}':
            // A stray closer is the parser's to reject; it must not hide the opening brackets after it.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<std::string> depthProblem(std::string_view text, std::size_t limit) {
    if (nestingDepth(text, limit) <= limit) {
        return std::nullopt;
    }
    // Names the limit, not the depth: the scan stopped at limit + 1, so the full depth is unknown.
    return fmt::format("the JSON text nests deeper than {} levels", limit);
}

void requireDepthWithin(std::string_view text, std::size_t limit) {
    if (auto problem = depthProblem(text, limit)) {
        throw std::runtime_error(*problem);
    }
}

} // namespace engine::json
