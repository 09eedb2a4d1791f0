#pragma once

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// Class tests over templates and class attributes. A "generic definition" is a class template whose parameters
// are all types (std::vector, di::Deps, ...); class attributes are the class's `static constexpr` descriptors,
// listed in one tuple named kAttributes:
//     static constexpr auto kAttributes = std::tuple{ScreenInfoAttribute{"Home"}};
// A derived class sees its base's list unless it declares its own, which then stands for both (C++ cannot merge
// the two lists on its own): the derived list repeats what it keeps of the base's.
namespace framework {

namespace ReflectionExtensions {

namespace detail {
template <class T, template <class...> class Definition>
struct IsInstanceOf : std::false_type {};
template <template <class...> class Definition, class... Args>
struct IsInstanceOf<Definition<Args...>, Definition> : std::true_type {};
} // namespace detail

// Whether the class is an instance of the generic definition.
template <class T, template <class...> class Definition>
inline constexpr bool IsGenericTypeOf = detail::IsInstanceOf<std::remove_cv_t<T>, Definition>::value;

} // namespace ReflectionExtensions

namespace TypeExtension {

namespace detail {
template <template <class...> class Definition, class... Args>
std::true_type derivesFromInstance(const volatile Definition<Args...>*);
template <template <class...> class Definition>
std::false_type derivesFromInstance(...);

template <class T>
concept HasAttributes = requires {
    T::kAttributes;
};

template <class A, class Tuple>
constexpr std::size_t countOf() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return (
            std::size_t{0} + ... +
            (std::is_base_of_v<A, std::remove_cv_t<std::tuple_element_t<I, Tuple>>> ? std::size_t{1} : std::size_t{0}));
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <class A, class Tuple, std::size_t I = 0>
constexpr std::optional<A> firstOf(const Tuple& attributes) {
    if constexpr (I == std::tuple_size_v<Tuple>) {
        return std::nullopt;
    } else if constexpr (std::is_base_of_v<A, std::remove_cv_t<std::tuple_element_t<I, Tuple>>>) {
        return A(std::get<I>(attributes));
    } else {
        return firstOf<A, Tuple, I + 1>(attributes);
    }
}
} // namespace detail

// Whether the class or one of its public bases is an instance of the generic definition; the class itself counts.
template <class T, template <class...> class Definition>
inline constexpr bool IsSubclassOfRawGeneric =
    decltype(detail::derivesFromInstance<Definition>(static_cast<std::remove_reference_t<T>*>(nullptr)))::value;

// The class's attribute of class A (or of a class derived from A), or nothing. Two such attributes on one
// class do not compile, as the lookup would be ambiguous.
template <class A, class T>
constexpr std::optional<A> GetCustomAttribute() {
    if constexpr (detail::HasAttributes<T>) {
        using Tuple = std::remove_cv_t<decltype(T::kAttributes)>;
        static_assert(detail::countOf<A, Tuple>() <= 1, "the class carries more than one attribute of this class");
        return detail::firstOf<A>(T::kAttributes);
    } else {
        return std::nullopt;
    }
}

// The same for an object, by its static class.
template <class A, class T>
constexpr std::optional<A> GetCustomAttribute(const T&) {
    return GetCustomAttribute<A, T>();
}

} // namespace TypeExtension

} // namespace framework
