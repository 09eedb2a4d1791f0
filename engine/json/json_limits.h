#pragma once

// Limits on JSON texts that come from outside (downloads, saved files, settings), checked before the JSON library
// sees them. The library parses, copies, compares and prints nested values recursively, so a document nested
// thousands of levels deep would overflow the stack; a scan that keeps only a counter cannot.
//
// This header does not bring in the JSON library; json_number.h holds the integer reads that need it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// Far deeper than any document the system writes or reads (a few levels), far shallower than the stack allows.
inline constexpr std::size_t MaxDepth = 64;

// The deepest nesting of arrays and objects in `text`, counted without recursion; brackets inside strings
// (escaped quotes included) do not count. The scan stops as soon as `stopAbove` is passed and returns that
// depth, so a huge hostile text costs no more than its first levels. It does not check that the text is JSON.
std::size_t nestingDepth(std::string_view text, std::size_t stopAbove = MaxDepth);

// Nothing when `text` nests at most `limit` levels deep, else the reason, for a log line or an exception.
std::optional<std::string> depthProblem(std::string_view text, std::size_t limit = MaxDepth);

// Throws std::runtime_error with depthProblem's reason when `text` nests deeper than `limit`.
void requireDepthWithin(std::string_view text, std::size_t limit = MaxDepth);

} // namespace engine::json
