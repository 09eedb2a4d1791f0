/*
 * Turns a run-time type into its class name without the enclosing namespaces.
 */
#include "framework/ui/screen_helper.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace framework::ScreenHelper {

std::string ShortRuntimeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. If it fails, the raw type
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto templateStart = name.find('<');
    // Searching backwards from the first '<' skips any "::" inside template arguments:
    // "a::Box<b::Item>" becomes "Box<b::Item>".
    const auto cut = name.rfind("::", templateStart);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace framework::ScreenHelper
