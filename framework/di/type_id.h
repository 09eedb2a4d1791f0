#pragma once

#include <string>
#include <string_view>

namespace framework::di {

// Readable names of types and members, taken from the compiler's function signature (no RTTI names,
// which are mangled). The short name drops namespaces, as the messages and storage keys want.
namespace detail {

template <typename T>
constexpr std::string_view rawTypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto start = s.find("T = ") + 4;
    const auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

template <auto M>
constexpr std::string_view rawMemberName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto start = s.find("M = ") + 4;
    const auto end = s.find_first_of(";]", start);
    auto name = s.substr(start, end - start);
    if (!name.empty() && name.front() == '&') {
        name.remove_prefix(1);
    }
    return name;
}

// The last "::"-separated part of a qualified name, ignoring "::" inside template arguments.
constexpr std::string_view lastComponent(std::string_view name, int keep = 1) {
    int depth = 0;
    std::size_t cut = 0;
    std::size_t cuts[8] = {};
    int found = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            cuts[found++ % 8] = i + 2;
            ++i;
        }
    }
    if (found >= keep) {
        cut = cuts[(found - keep) % 8];
    }
    return name.substr(cut);
}

} // namespace detail

template <typename T>
constexpr std::string_view fullTypeName() {
    return detail::rawTypeName<T>();
}

template <typename T>
constexpr std::string_view shortTypeName() {
    return detail::lastComponent(detail::rawTypeName<T>());
}

// "Class::Method" of a member pointer given as a template argument.
template <auto M>
constexpr std::string_view memberName() {
    return detail::lastComponent(detail::rawMemberName<M>(), 2);
}

struct TypeInfo;
using TypeId = const TypeInfo*;

// One static record per type: its identity is its address.
struct TypeInfo {
    std::string_view fullName;
    std::string_view shortName;
};

template <typename T>
struct TypeInfoOf {
    static constexpr TypeInfo value{fullTypeName<T>(), shortTypeName<T>()};
};

template <typename T>
constexpr TypeId typeOf() {
    return &TypeInfoOf<std::remove_cvref_t<T>>::value;
}

template <typename... Ts>
struct TypeList {
    static constexpr std::size_t size = sizeof...(Ts);
};

} // namespace framework::di
