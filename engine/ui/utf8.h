#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code points of a UTF-8 text. A byte that does not start a well-formed sequence (a stray continuation byte,
// an overlong form, a surrogate, a value above U+10FFFF, a cut-off sequence) becomes one U+FFFD, and decoding goes
// on with the next byte.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
