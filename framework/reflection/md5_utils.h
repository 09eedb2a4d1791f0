#pragma once

#include <string>

namespace framework::MD5Utils {

// The MD5 digest of the file's bytes as 32 upper-case hexadecimal digits; on any failure the failure goes to the
// engine's exception log and the result is the empty text.
std::string GetMD5HashFromFile(const std::string& path);

} // namespace framework::MD5Utils
