#pragma once

#include <string>
#include <string_view>

namespace framework {

// The UTF-8 form of a table text read from outside. A text that starts with a UTF-16 or UTF-32 byte-order mark
// (either byte order) is in that encoding and is turned into UTF-8 without the mark; any other text is UTF-8
// already and comes back unchanged (a UTF-8 mark stays for the CSV reader to skip). Text that cannot be decoded
// (a broken last unit, a surrogate without its pair, a value beyond Unicode) throws std::runtime_error rather
// than read as a different text.
std::string DecodeTableText(std::string bytes);

} // namespace framework
