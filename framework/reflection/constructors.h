#pragma once

#include "framework/di/container.h"

#include <functional>
#include <memory>
#include <type_traits>

// Constructors cannot be listed in C++. A class's one public constructor, as far as the framework knows it, is
// the one its declared dependencies name (`using Dependencies = di::Deps<...>`), the constructor the container
// calls; a class without such a list has its default constructor as its one constructor.
namespace framework::ReflectionExtensions {

namespace detail {
template <class T>
concept DeclaresDependencies = requires {
    typename T::Dependencies;
};

template <class T, class Deps>
struct ConstructorOf;
template <class T, class... D>
struct ConstructorOf<T, di::Deps<D...>> {
    static constexpr bool exists = std::is_constructible_v<T, std::shared_ptr<D>...>;
    using Factory = std::function<std::shared_ptr<T>(std::shared_ptr<D>...)>;
    static Factory make() {
        return [](std::shared_ptr<D>... deps) { return std::make_shared<T>(std::move(deps)...); };
    }
    // Every parameter is a shared dependency, whose default value is none.
    static std::shared_ptr<T> makeEmpty() { return std::make_shared<T>(std::shared_ptr<D>()...); }
};
} // namespace detail

// A factory that calls the class's one constructor with its dependencies. A class with no usable constructor
// does not compile ("No constructor found for " the class).
template <class T>
auto GetSingleConstructor() {
    if constexpr (detail::DeclaresDependencies<T>) {
        using C = detail::ConstructorOf<T, typename T::Dependencies>;
        static_assert(C::exists, "No constructor found for the class: its Dependencies do not construct it");
        return C::make();
    } else {
        static_assert(std::is_default_constructible_v<T>, "No constructor found for the class");
        return std::function<std::shared_ptr<T>()>([] { return std::make_shared<T>(); });
    }
}

// A factory without arguments: the default constructor when there is one, else the one constructor called with
// each parameter's default value, which is none for every dependency.
template <class T>
std::function<std::shared_ptr<T>()> GetEmptyConstructor() {
    if constexpr (std::is_default_constructible_v<T>) {
        return [] { return std::make_shared<T>(); };
    } else {
        static_assert(detail::DeclaresDependencies<T>, "No constructor found for the class");
        using C = detail::ConstructorOf<T, typename T::Dependencies>;
        static_assert(C::exists, "No constructor found for the class: its Dependencies do not construct it");
        return [] { return C::makeEmpty(); };
    }
}

} // namespace framework::ReflectionExtensions
