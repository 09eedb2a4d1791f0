#pragma once

#include <concepts>
#include <optional>
#include <type_traits>

namespace framework::utilities {

// "Absent" in this library: a pointer or handle that refers to nothing, or an empty optional.
// Every other value is present, even when it equals its type's default.
namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace detail

template <class T>
concept Optional = detail::IsOptional<std::remove_cvref_t<T>>::value;

template <class T>
concept PointerLike = !Optional<T> && requires(const std::remove_cvref_t<T>& v) {
    { v == nullptr } -> std::convertible_to<bool>;
};

template <class T>
concept Nullable = Optional<T> || PointerLike<T>;

template <class T>
constexpr bool isAbsent(const T& value) {
    if constexpr (Optional<T>) {
        return !value.has_value();
    } else if constexpr (PointerLike<T>) {
        return value == nullptr;
    } else {
        return false;
    }
}

namespace detail {
// Equality of two present values; pointers and optionals compare what they hold.
template <class T>
bool sameValue(const T& a, const T& b) {
    if constexpr (Nullable<T>) {
        return !isAbsent(a) && !isAbsent(b) && *a == *b;
    } else {
        return a == b;
    }
}
} // namespace detail

} // namespace framework::utilities
