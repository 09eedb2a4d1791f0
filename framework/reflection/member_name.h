#pragma once

#include <string_view>

namespace framework::json {

// A member stored under another name than its field's: a class lists them in
// `static constexpr framework::json::MemberName JsonMemberNames[] = {{"Field", "stored"}, ...};`.
struct MemberName {
    std::string_view field;
    std::string_view stored;
};

} // namespace framework::json
