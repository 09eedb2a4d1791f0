/*
 * Shared texts as compile-time string views; callers that join one with + first copy it into a
 * std::string.
 */
#pragma once

#include <string_view>

namespace sdk {

// The kit's fixed texts.
struct CONSTANT {
    static constexpr std::string_view Prefix = "[Orvyn3rdLib]";
    static constexpr std::string_view AdUnitClassName = "QOLT.AdUnitModule{0}_{1}";
    static constexpr std::string_view Check_rev = "CHECK_REV";
    static constexpr std::string_view REMOTE_DEFAULT = "REMOTE_DEFAULT";
};

} // namespace sdk
