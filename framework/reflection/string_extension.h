#pragma once

#include <string>
#include <string_view>

namespace framework::StringExtension {

// "HelloWorld" -> "hello_world", "ABC" -> "a_b_c": every upper-case letter after the first position gets a "_".
// ASCII letters only, whatever the locale.
std::string ToSnakeCase(std::string_view text);

} // namespace framework::StringExtension
