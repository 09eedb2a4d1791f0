#pragma once

#include <string>
#include <string_view>

namespace framework {

// The UTF-8 form of a table text read from outside. A text that starts with a UTF-16 byte-order mark (either
// byte order) is UTF-16 and is turned into UTF-8 without the mark; any other text is UTF-8 already and comes back
// unchanged (a UTF-8 mark stays for the CSV reader to skip). UTF-16 that cannot be decoded (an odd number of
// bytes, a surrogate without its pair) throws std::runtime_error rather than read as a different text.
std::string DecodeTableText(std::string bytes);

} // namespace framework
